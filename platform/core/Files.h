#pragma once
// Whole-file text access in the persistent data folder. Names are file names inside that folder;
// a name that would leave it (a path separator, "..") is refused.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
  public:
    // The folder the app or a test chose; created on first write. Defaults to DefaultDataFolder().
    static void SetDataFolder(std::filesystem::path folder);
    static const std::filesystem::path& DataFolder();
    // $XDG_DATA_HOME/longrail, else ~/.local/share/longrail, else ./longrail-data.
    static std::filesystem::path DefaultDataFolder();

    // The file's text with a leading UTF-8 byte-order mark skipped; none if missing or unreadable.
    static std::optional<std::string> ReadText(std::string_view name);
    // Writes to a temporary file in the same folder, then renames it over the old one, so that a
    // failure at any point leaves the old file whole. Returns false (and logs why) on failure.
    static bool WriteText(std::string_view name, std::string_view text);
    static bool Exists(std::string_view name);
    // True when the file is gone afterwards, including when it never existed.
    static bool Delete(std::string_view name);

    // Fault injection for tests: the next writes fail after this many bytes reached the
    // temporary file. None turns it off.
    static void SetWriteFault(std::optional<std::size_t> failAfterBytes);

    static bool IsSafeName(std::string_view name);
};

}  // namespace engine
