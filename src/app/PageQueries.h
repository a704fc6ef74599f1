#pragma once

namespace app {

// What the browser build answers to its page (Module.hexpileQuery(name, arg), for the browser
// tests): "daily-level" with a date gives that day's level record and offer seed as JSON, the
// same text `hexpile levels --daily DATE` prints on the desktop; "replays" what the replays list
// would show now (its entries, newest first, and how many files could not be read). Nothing on
// the desktop.
void InstallPageQueries();

}  // namespace app
