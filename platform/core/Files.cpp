#include "platform/core/Files.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {
struct FileState {
    fs::path folder = Files::DefaultDataFolder();
    // The folder whose leftover temporary files the last write cleared.
    std::optional<fs::path> swept;
    std::optional<std::size_t> writeFault;
    std::optional<FileStep> stepFault;
    int stepError = EIO;
};

FileState& State() {
    static FileState state;
    return state;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// How many kept-aside copies of one file may pile up before KeepAside gives up.
constexpr int kMaxKeptAside = 100;

std::string Reason(int error) { return std::generic_category().message(error); }

// Log lines name a file by its name in the data folder, which is outside text.
std::string Shown(const fs::path& path) { return Log::Quote(path.filename().string()); }

std::optional<fs::path> PathFor(std::string_view name) {
    if (!Files::IsSafeName(name)) {
        Log::Write("Refused file name: " + Log::Quote(name));
        return std::nullopt;
    }
    return State().folder / fs::path(std::string(name));
}

// True, with errno set, when the fault injection fails this step.
bool Injected(FileStep step) {
    if (State().stepFault != step) {
        return false;
    }
    errno = State().stepError;
    return true;
}

const char* Describe(FileStep step) {
    switch (step) {
        case FileStep::Open:
            return "creating the temporary file";
        case FileStep::Write:
            return "writing the temporary file";
        case FileStep::Sync:
            return "flushing the temporary file to the device";
        case FileStep::Close:
            return "closing the temporary file";
        case FileStep::Rename:
            return "putting the new file in place of the old one";
        case FileStep::SyncFolder:
            return "flushing the data folder to the device";
    }
    return "writing";
}

// Closes the descriptor on every way out unless it was handed over.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Writes all of `text`, resuming after short writes and interruptions; errno tells why it failed.
bool WriteAll(int fd, std::string_view text) {
    if (Injected(FileStep::Write)) {
        return false;
    }
    const std::size_t limit = State().writeFault.value_or(text.size());
    std::size_t done = 0;
    while (done < text.size()) {
        if (done >= limit) {
            errno = ENOSPC;
            return false;
        }
        const ssize_t n = ::write(fd, text.data() + done, std::min(text.size(), limit) - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename in the folder survive a power cut; errno tells why it failed.
bool SyncFolder(const fs::path& folder) {
    if (Injected(FileStep::SyncFolder)) {
        return false;
    }
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) {
        return false;
    }
    return ::close(dir.Release()) == 0;
}

// A write killed before its rename leaves its temporary file behind; nothing will finish it.
void RemoveLeftoverTemporaryFiles(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(Files::kTemporarySuffix) || !it->is_regular_file(ec)) {
            continue;
        }
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            Log::Write("Removed " + Log::Quote(name) + ", left behind by an interrupted write");
        } else if (removeError) {
            Log::Write("Could not remove " + Log::Quote(name) + ": " + removeError.message());
        }
    }
}
}  // namespace

void Files::SetDataFolder(fs::path folder) { State().folder = std::move(folder); }

const fs::path& Files::DataFolder() { return State().folder; }

fs::path Files::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / "longrail";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "longrail";
    }
    return fs::path("longrail-data");
}

bool Files::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.ends_with(kTemporarySuffix)) {
        return false;
    }
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::string> Files::ReadText(std::string_view name) {
    const auto path = PathFor(name);
    if (!path) {
        return std::nullopt;
    }
    const auto fail = [&](int error) {
        Log::Write("Could not read file " + Shown(*path) + ": " + Reason(error));
        return std::nullopt;
    };
    Descriptor file(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        return fail(errno);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        return fail(errno);
    }
    const auto refuseSize = [&](std::size_t size) {
        Log::Write("Refused file " + Shown(*path) + ": " + std::to_string(size) + " bytes, more than the " +
                   std::to_string(kMaxReadBytes) + " a data file may hold");
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxReadBytes) {
        return refuseSize(static_cast<std::size_t>(info.st_size));
    }
    // One byte beyond the size shows a file that grew since; it is read on, up to the limit.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) {
            if (filled > kMaxReadBytes) {
                return refuseSize(filled);
            }
            text.resize(std::min(text.size() * 2, kMaxReadBytes + 1));
        }
        const ssize_t n = ::read(file.Get(), text.data() + filled, text.size() - filled);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    text.resize(filled);
    if (text.starts_with(kBom)) {
        text.erase(0, kBom.size());
    }
    return text;
}

bool Files::WriteText(std::string_view name, std::string_view text) {
    const auto path = PathFor(name);
    if (!path) {
        return false;
    }
    FileState& state = State();
    std::error_code ec;
    fs::create_directories(state.folder, ec);
    if (ec) {
        Log::Write("Could not create data folder " + Log::Quote(state.folder.string()) + ": " + ec.message());
        return false;
    }
    if (state.swept != state.folder) {
        RemoveLeftoverTemporaryFiles(state.folder);
        state.swept = state.folder;
    }

    fs::path temp = *path;
    temp += kTemporarySuffix;
    const auto fail = [&](FileStep step) {
        const int error = errno;
        Log::Write("Could not write file " + Shown(*path) + ": " + Describe(step) +
                   " failed: " + Reason(error));
        if (step <= FileStep::Rename) {  // the temporary file is still there
            ::unlink(temp.c_str());
        }
        return false;
    };
    Descriptor file(
        Injected(FileStep::Open) ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        return fail(FileStep::Open);
    }
    if (!WriteAll(file.Get(), text)) {
        return fail(FileStep::Write);
    }
    // Without this the rename can reach the device before the data does, and a power cut then
    // leaves an empty file in place of both the old save and the new one.
    if (Injected(FileStep::Sync) || ::fsync(file.Get()) != 0) {
        return fail(FileStep::Sync);
    }
    // Close reports write errors some file systems hold back until then.
    if (Injected(FileStep::Close) || ::close(file.Release()) != 0) {
        return fail(FileStep::Close);
    }
    if (Injected(FileStep::Rename) || ::rename(temp.c_str(), path->c_str()) != 0) {
        return fail(FileStep::Rename);
    }
    // The new file is in place, but until the folder is flushed a power cut can bring back the old.
    if (!SyncFolder(state.folder)) {
        return fail(FileStep::SyncFolder);
    }
    return true;
}

bool Files::Exists(std::string_view name) {
    const auto path = PathFor(name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

bool Files::Delete(std::string_view name) {
    const auto path = PathFor(name);
    if (!path) {
        return false;
    }
    std::error_code ec;
    fs::remove(*path, ec);
    if (ec) {
        Log::Write("Could not delete file " + Shown(*path) + ": " + ec.message());
        return false;
    }
    return true;
}

std::optional<std::string> Files::KeepAside(std::string_view name, std::string_view suffix) {
    const auto path = PathFor(name);
    if (!path) {
        return std::nullopt;
    }
    for (int copy = 0; copy < kMaxKeptAside; ++copy) {
        std::string aside = std::string(name) + std::string(suffix);
        if (copy > 0) {
            aside += "." + std::to_string(copy);
        }
        const auto asidePath = PathFor(aside);
        if (!asidePath) {
            return std::nullopt;
        }
        std::error_code ec;
        if (fs::exists(fs::symlink_status(*asidePath, ec))) {
            continue;
        }
        if (::rename(path->c_str(), asidePath->c_str()) != 0) {
            Log::Write("Could not keep " + Shown(*path) + " aside: " + Reason(errno));
            return std::nullopt;
        }
        if (!SyncFolder(State().folder)) {
            Log::Write("Could not write file " + Shown(*asidePath) + ": " + Describe(FileStep::SyncFolder) +
                       " failed: " + Reason(errno));
        }
        return aside;
    }
    Log::Write("Could not keep " + Shown(*path) + " aside: " + std::to_string(kMaxKeptAside) +
               " copies are kept aside already");
    return std::nullopt;
}

void Files::SetWriteFault(std::optional<std::size_t> failAfterBytes) { State().writeFault = failAfterBytes; }

void Files::SetStepFault(std::optional<FileStep> step, int error) {
    State().stepFault = step;
    State().stepError = error;
}

}  // namespace engine
