#pragma once

#include <string>
#include <vector>

#include "app/bot/BotPlayer.h"

// The bot's outputs: CSV rows, the terminal summary and the SVG plot.
namespace app::bot {

std::string CsvHeader();
std::string CsvRow(const AttemptResult& r);
bool ParseCsvRow(const std::string& line, AttemptResult& out);

// Win rate overall and per band of 500 levels, median moves and game time, the hardest levels.
std::string Summary(const std::vector<AttemptResult>& rows, int jobs);
// Win rate and median moves against the level index, one point per bucket of levels.
std::string PlotSvg(const std::vector<AttemptResult>& rows);

}  // namespace app::bot
