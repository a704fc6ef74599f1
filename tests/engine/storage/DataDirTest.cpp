/*
 * Checks which data folder the environment selects, and how Prepare creates a requested folder or
 * explains a failure. Environment variables belong to the whole process, so the first test changes
 * them through a scoped guard.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/storage/DataDir.h"

namespace fs = std::filesystem;
using engine::DataDir;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
  public:
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. A null value means the variable is removed; name is kept as a pointer and must
    // outlive the guard.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        // An empty optional means the variable did not exist before, so it is removed again
        // instead of being set to an empty string.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirTest, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/tmp/xdg", "/home/p", "/tmp/xdg/hexpile"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/hexpile"},  // relative XDG is ignored
        {"", "/home/p", "/home/p/.local/share/hexpile"},
        {nullptr, "/home/p", "/home/p/.local/share/hexpile"},
        {nullptr, nullptr, "hexpile-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(DataDir::Default(), c.expected);
    }
}

TEST(DataDirTest, PrepareCreatesTheRequestedFolderOrReportsWhyNot) {
    fs::path base = fs::temp_directory_path() / ("hexpile-datadir-" + std::to_string(::getpid()));
    fs::remove_all(base);

    std::string error;
    fs::path made = DataDir::Prepare((base / "x" / "y").string(), &error);
    EXPECT_EQ(made, base / "x" / "y");
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(DataDir::PrefsFile(made), base / "x" / "y" / "prefs.json");

    // A regular file already has this name, so no folder can be made there; the error must name
    // the path.
    std::ofstream(base / "plain-file") << "x";
    fs::path bad = DataDir::Prepare((base / "plain-file").string(), &error);
    EXPECT_TRUE(bad.empty());
    EXPECT_NE(error.find("plain-file"), std::string::npos);

    fs::remove_all(base);
}

}  // namespace
