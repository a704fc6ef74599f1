/*
 * Holds the process's one shared Levels object and fills it from the default file; after a
 * successful load, further calls return at once.
 */
#include "content/Catalogue.h"

#include "engine/log/Log.h"
#include "game/static_data/Levels.h"

namespace content {

namespace {
Levels& Slot() {
    static Levels levels;
    return levels;
}
bool loaded = false;
}  // namespace

bool LoadCatalogue(std::string& error) {
    if (loaded) return true;
    const auto file = Levels::DefaultFile();
    std::string why;
    // On failure `loaded` stays false, so a later call reads the file again.
    if (!Levels::LoadFile(file, Slot(), &why)) {
        error = why;  // names the file and what is wrong with it
        return false;
    }
    loaded = true;
    engine::Log::Info("Loaded " + std::to_string(Slot().LD.size()) + " levels from " + file.string());
    return true;
}

bool CatalogueLoaded() {
    return loaded;
}

const Levels& Catalogue() {
    return Slot();
}

}  // namespace content
