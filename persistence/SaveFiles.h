#pragma once
// The save files of a scene: their names (the scene name followed by a suffix, no extension) and
// whole-record access to them in the persistent data folder.

#include "persistence/SaveJson.h"

#include <optional>
#include <string>
#include <string_view>

namespace BkInventory {

class SaveFiles {
  public:
    // The game save set, written and read together by the save key and the load key.
    static constexpr std::string_view kPlayerData = "_playerData";          // PlayerStatsData
    static constexpr std::string_view kCharactersData = "_charactersData";  // CharactersData
    static constexpr std::string_view kInventoryData = "_inventoryData";    // InventoryData
    static constexpr std::string_view kItemsLevelData = "_itemsLevelData";  // LevelData
    static constexpr std::string_view kLootboxData = "_lootboxData";        // LootBoxData
    // What a scene keeps across level transitions; removed when scene persistence is cleared.
    static constexpr std::string_view kPersistenceItems = "_persistenceItems";  // LevelData
    static constexpr std::string_view kPersistenceLoot = "_persistenceLoot";    // LootBoxData

    static std::string FileName(std::string_view sceneName, std::string_view suffix);

    // Replaces the whole file with the record's JSON, as UTF-8 without a byte-order mark, so that a
    // failed write leaves the old file whole. False (logged) when the file could not be written.
    template <class T>
    static bool Write(std::string_view fileName, const T& record);
    // The record in the file, or none (logged) when the file is missing, unreadable, empty or not
    // a record of that type; a damaged record is mended or refused as `lengths` says (see
    // SaveJson::Read). A leading byte-order mark is skipped.
    template <class T>
    static std::optional<T> Read(std::string_view fileName,
                                 SaveJson::Lengths lengths = SaveJson::Lengths::Cut);
    static bool Exists(std::string_view fileName);
    // True when the file is gone afterwards, also when it never existed.
    static bool Delete(std::string_view fileName);
};

}  // namespace BkInventory
