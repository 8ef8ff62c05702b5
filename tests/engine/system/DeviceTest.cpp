/*
 * Checks what the engine learns from its surroundings: language, time zone, application identity,
 * and the folders for data and cache. Most tests set environment variables through an Environment
 * object, whose destructor restores the old values, so one test does not change what the next one
 * sees. The functions under test are called again after each change and must follow it.
 */
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/system/Device.h"
#include "engine/system/Folders.h"

namespace engine {
namespace {

using testing::TemporaryFolder;

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    // Only the first call for a name saves the old value, so setting a variable twice still
    // restores what was there before the test. A null value removes the variable.
    void Set(const char* name, const char* value) {
        if (!saved.contains(name)) {
            const char* old = std::getenv(name);
            // Copied into a string because the pointer from getenv may become invalid once the
            // environment changes.
            saved.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        // Makes the C library read TZ again, so its time zone matches the restored variable.
        tzset();
    }

private:
    // No value means the variable was not set, which differs from set but empty.
    std::map<std::string, std::optional<std::string>> saved;
};

TEST(Device, TheLanguageComesFromTheLocaleThatWins) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. The first non-empty one decides:
    // zh_CN.UTF-8, pt_BR and fr_FR together give ZH. A locale without a two-letter language, such
    // as C or fil_PH, gives EN.
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", "FR"}, {nullptr, nullptr, "de", "DE"},
        {nullptr, "pt_BR", "fr_FR.UTF-8", "PT"}, {"zh_CN.UTF-8", "pt_BR", "fr_FR", "ZH"},
        {"", "", "ja_JP.eucJP", "JA"}, // empty counts as not set
        {nullptr, nullptr, "C.UTF-8", "EN"},     {nullptr, nullptr, "POSIX", "EN"},
        {"C", nullptr, "fr_FR", "EN"}, // LC_ALL wins even when it names no language
        {nullptr, nullptr, nullptr, "EN"},       {nullptr, nullptr, "fil_PH", "EN"},
    };
    for (const auto& [all, messages, lang, expected] : cases) {
        // Made anew for each case, so the variables are back to their old values before the next
        // one.
        Environment environment;
        environment.Set("LC_ALL", all);
        environment.Set("LC_MESSAGES", messages);
        environment.Set("LANG", lang);
        EXPECT_EQ(DeviceLanguage(), expected)
            << (all ? all : "-") << " " << (messages ? messages : "-") << " " << (lang ? lang : "-");
    }
}

TEST(Device, TheTimeZoneAndItsOffsetFollowTZ) {
    Environment environment;
    // The leading colon is a form that TZ allows; it must not show up in the reported name.
    environment.Set("TZ", ":Asia/Tokyo");
    tzset();
    EXPECT_EQ(DeviceTimeZone(), "Asia/Tokyo");
    EXPECT_EQ(UtcOffsetSeconds(1'700'000'000), 9 * 3600);
    environment.Set("TZ", "Europe/Paris");
    tzset();
    EXPECT_EQ(UtcOffsetSeconds(1'700'000'000), 3600); // November: winter time
    EXPECT_EQ(UtcOffsetSeconds(1'690'000'000), 7200); // July: summer time
}

TEST(Device, TheApplicationKnowsItsNameVersionAndMachine) {
    EXPECT_EQ(ApplicationId(), "brindlemoor");
    // The cast matters because isdigit is undefined for negative char values.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ApplicationVersion().front())));
    EXPECT_NE(ApplicationVersion().find('.'), std::string_view::npos);
    EXPECT_NE(DeviceDescription().find("Linux"), std::string::npos);
}

TEST(Folders, FollowTheBaseDirectoriesAndAreMadeOnFirstUse) {
    TemporaryFolder home;
    // Declared after the folder, so it is destroyed first and HOME is restored before the folder
    // object goes.
    Environment environment;
    environment.Set("HOME", home.Path().c_str());
    environment.Set("XDG_DATA_HOME", nullptr);
    environment.Set("XDG_CACHE_HOME", (home / "cache-home").c_str());
    EXPECT_EQ(DataFolder(), home / ".local/share/brindlemoor");
    EXPECT_EQ(CacheFolder(), home / "cache-home/brindlemoor");
    EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share/brindlemoor"));
    EXPECT_TRUE(std::filesystem::is_directory(home / "cache-home/brindlemoor"));

    environment.Set("XDG_DATA_HOME", "relative/path"); // ignored, as the base directory rules ask
    EXPECT_EQ(DataFolder(), home / ".local/share/brindlemoor");

    // Folders set this way are used as given, without the application name added. Empty paths end
    // the override, and the environment counts again.
    SetFolders(home / "data", home / "cache");
    EXPECT_EQ(DataFolder(), home / "data");
    EXPECT_EQ(CacheFolder(), home / "cache");
    EXPECT_TRUE(std::filesystem::is_directory(home / "cache"));
    SetFolders({}, {});
    EXPECT_EQ(CacheFolder(), home / "cache-home/brindlemoor");
}

} // namespace
} // namespace engine
