#include "content/Catalogue.h"

#include <cstdlib>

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
    // The packed file, of which a start reads the table and the level it plays; a catalogue
    // named by $HEXPILE_LEVELS (a designer's JSON file) is read and checked whole.
    const char* env = std::getenv("HEXPILE_LEVELS");
    const bool json = env && env[0] != '\0';
    const auto file = json ? Levels::DefaultFile() : Levels::DefaultPackedFile();
    std::string why;
    if (!(json ? Levels::LoadFile(file, Slot(), &why) : Levels::OpenPacked(file, Slot(), &why))) {
        error = why;  // names the file and what is wrong with it
        return false;
    }
    loaded = true;
    engine::Log::Info("Loaded " + std::to_string(Slot().Count()) + " levels from " + file.string());
    return true;
}

bool CatalogueLoaded() {
    return loaded;
}

const Levels& Catalogue() {
    return Slot();
}

}  // namespace content
