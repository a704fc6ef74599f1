#pragma once

#include <string>

class Levels;

namespace content {

// The shipped level catalogue, read once when the game starts. The game never generates levels
// while it runs; a missing or damaged file stops the start with a message instead of failing
// later in a level.
bool LoadCatalogue(std::string& error);
bool CatalogueLoaded();
// Only valid after LoadCatalogue succeeded.
const Levels& Catalogue();

}  // namespace content
