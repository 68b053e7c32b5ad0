#include "platform/core/Files.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
struct FileState {
    fs::path folder = Files::DefaultDataFolder();
    std::optional<std::size_t> writeFault;
};

FileState& State() {
    static FileState state;
    return state;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::optional<fs::path> PathFor(std::string_view name) {
    if (!Files::IsSafeName(name)) {
        Log::Write("Refused file name: " + std::string(name));
        return std::nullopt;
    }
    return State().folder / fs::path(std::string(name));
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
    if (name.empty() || name == "." || name == "..") {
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
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Write("Could not read file " + path->string());
        return std::nullopt;
    }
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
    std::error_code ec;
    fs::create_directories(State().folder, ec);
    if (ec) {
        Log::Write("Could not create data folder " + State().folder.string() + ": " + ec.message());
        return false;
    }
    fs::path temp = *path;
    temp += ".tmp";
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            const std::size_t limit = State().writeFault.value_or(text.size());
            out.write(text.data(), static_cast<std::streamsize>(std::min(limit, text.size())));
            out.flush();
            written = out.good() && limit >= text.size();
        }
    }
    if (!written) {
        Log::Write("Could not write file " + path->string());
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, *path, ec);
    if (ec) {
        Log::Write("Could not replace file " + path->string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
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
        Log::Write("Could not delete file " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

void Files::SetWriteFault(std::optional<std::size_t> failAfterBytes) { State().writeFault = failAfterBytes; }

}  // namespace engine
