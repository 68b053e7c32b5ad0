/*
 * Ties a record's JSON form to the file that holds it. Writing has SaveJson turn the record into
 * text and hands that to Files; reading takes the text from Files and has SaveJson parse and check
 * it. No state is kept between calls.
 */
#include "persistence/SaveFiles.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace BkInventory {

// Adds no separator, since the suffix brings its own underscore: "Level1" with kPlayerData gives
// "Level1_playerData".
std::string SaveFiles::FileName(std::string_view sceneName, std::string_view suffix) {
    std::string name(sceneName);
    name += suffix;
    return name;
}

template <class T>
bool SaveFiles::Write(std::string_view fileName, const T& record) {
    // The whole text is built before the file is touched.
    return engine::Files::WriteText(fileName, SaveJson::Write(record));
}

template <class T>
std::optional<T> SaveFiles::Read(std::string_view fileName, SaveJson::Lengths lengths) {
    // SaveJson::Read starts its log lines with this label too, so a damaged record is reported
    // with its file name.
    const std::string source = "Save file " + engine::Log::Quote(fileName);
    const auto text = engine::Files::ReadText(fileName);
    if (!text) {
        // Files has said why a file that is there could not be read, or why the name is refused.
        if (engine::Files::IsSafeName(fileName) && !engine::Files::Exists(fileName)) {
            engine::Log::Write(source + " is missing");
        }
        return std::nullopt;
    }
    // Text of nothing but whitespace gets this far and is refused there.
    return SaveJson::Read<T>(*text, source, lengths);
}

bool SaveFiles::Exists(std::string_view fileName) { return engine::Files::Exists(fileName); }

bool SaveFiles::Delete(std::string_view fileName) { return engine::Files::Delete(fileName); }

// The template bodies are visible only in this source file, so other files can link only to the
// types listed here; a new record type needs a line in both groups.
template bool SaveFiles::Write<PlayerStatsData>(std::string_view, const PlayerStatsData&);
template bool SaveFiles::Write<CharactersData>(std::string_view, const CharactersData&);
template bool SaveFiles::Write<InventoryData>(std::string_view, const InventoryData&);
template bool SaveFiles::Write<LevelData>(std::string_view, const LevelData&);
template bool SaveFiles::Write<LootBoxData>(std::string_view, const LootBoxData&);
// Each type here also needs its SaveJson::Read instantiation in SaveJson.cpp.
template std::optional<PlayerStatsData> SaveFiles::Read<PlayerStatsData>(std::string_view, SaveJson::Lengths);
template std::optional<CharactersData> SaveFiles::Read<CharactersData>(std::string_view, SaveJson::Lengths);
template std::optional<InventoryData> SaveFiles::Read<InventoryData>(std::string_view, SaveJson::Lengths);
template std::optional<LevelData> SaveFiles::Read<LevelData>(std::string_view, SaveJson::Lengths);
template std::optional<LootBoxData> SaveFiles::Read<LootBoxData>(std::string_view, SaveJson::Lengths);

}  // namespace BkInventory
