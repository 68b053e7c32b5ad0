#pragma once
// Whole-file text access in the persistent data folder. Names are file names inside that folder;
// a name that would leave it (a path separator, "..") is refused, and so is a name ending in
// ".tmp", which is kept for the writer's temporary files.

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The steps of a durable write, in order, for fault injection.
enum class FileStep { Open, Write, Sync, Close, Rename, SyncFolder };

class Files {
  public:
    // Largest file ReadText takes: far beyond any save the game writes (a scene of 10,000 loose
    // items is about 1 MB), and small enough that reading a hostile file cannot exhaust memory.
    static constexpr std::size_t kMaxReadBytes = std::size_t{8} << 20;
    static constexpr std::string_view kTemporarySuffix = ".tmp";

    // The folder the app or a test chose; created on first write. Defaults to DefaultDataFolder().
    static void SetDataFolder(std::filesystem::path folder);
    static const std::filesystem::path& DataFolder();
    // $XDG_DATA_HOME/longrail, else ~/.local/share/longrail, else ./longrail-data.
    static std::filesystem::path DefaultDataFolder();

    // The file's text with a leading UTF-8 byte-order mark skipped. None when the file is missing
    // (silently), or unreadable or larger than kMaxReadBytes (with a line saying why).
    static std::optional<std::string> ReadText(std::string_view name);
    // Writes to a temporary file in the same folder, flushes it to the device, renames it over the
    // old one and flushes the folder, so that a crash or a power cut at any point leaves the old
    // file or the new one, whole. Returns false, with a line naming the failed step and its
    // reason, when any step fails. The first write into a folder removes the temporary files an
    // interrupted write left there.
    static bool WriteText(std::string_view name, std::string_view text);
    static bool Exists(std::string_view name);
    // True when the file is gone afterwards, including when it never existed.
    static bool Delete(std::string_view name);
    // Renames the file to the first free name of `name + suffix`, then `name + suffix + ".1"`, …,
    // so that nothing kept aside before is overwritten. The new name, or none (logged) on failure.
    static std::optional<std::string> KeepAside(std::string_view name, std::string_view suffix);

    // Fault injection for tests: the next writes fail after this many bytes reached the
    // temporary file. None turns it off.
    static void SetWriteFault(std::optional<std::size_t> failAfterBytes);
    // Fault injection for tests: the next writes fail at this step with this errno value, as if
    // the system call had. None turns it off.
    static void SetStepFault(std::optional<FileStep> step, int error = EIO);

    static bool IsSafeName(std::string_view name);
};

}  // namespace engine
