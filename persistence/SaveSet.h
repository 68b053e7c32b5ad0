#pragma once
// A group of save files that only make sense together: the five of a game save, the two a level
// transition leaves. A set is written all or nothing, with every file keeping its own name and
// format: each new file first goes in beside the old one, under its name followed by ".new"; then a
// commit marker for the set is written; only then are the new files copied over the old ones, and
// the marker and the new files removed. Every step is a durable replace, so after a crash or a
// power cut at any point the folder holds either the old set untouched with some new files beside
// it (no marker: they are thrown away) or the whole new set beside the marker (the copy is
// finished). Readers call Recover first, and so always read a whole set, the old or the new.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace BkInventory {

class SaveSet {
  public:
    static constexpr std::string_view kNewSuffix = ".new";
    static constexpr std::string_view kCommitSuffix = ".commit";

    // The files of scene `sceneName` with these suffixes, in this order; the marker is the scene
    // name, `setName` and ".commit".
    SaveSet(std::string_view sceneName, std::string_view setName, std::vector<std::string_view> suffixes);
    // "_playerData", "_charactersData", "_inventoryData", "_itemsLevelData", "_lootboxData".
    static SaveSet Game(std::string_view sceneName);
    // "_persistenceItems", "_persistenceLoot".
    static SaveSet ScenePersistence(std::string_view sceneName);

    // The files' names in the data folder, in set order.
    const std::vector<std::string>& FileNames() const { return files_; }
    const std::string& MarkerName() const { return marker_; }

    // Replaces every file of the set with the text at the same position of `texts`. True once the
    // new set is committed: from then on every reader sees it whole, even when this write could not
    // finish putting it in place (the next Recover does). False, logged, when the old set is kept.
    bool Write(const std::vector<std::string>& texts) const;
    // Finishes a committed write that was interrupted, or throws away the new files of one that
    // was not committed. False, logged, when a committed set could not be put in place: its files
    // must not be read then, as they may mix the old set and the new one.
    bool Recover() const;
    // Deletes the marker, the new files an interrupted write left, then the set's files, in that
    // order, so that no recovery brings a deleted set back. Every file that could not be deleted is
    // handed to `failed` (Files has logged why) and the others go on.
    void Delete(const std::function<void(const std::string& fileName)>& failed) const;

    // For tests: called with a file's name each time a write or a recovery has put that file in
    // place or removed it, so that a test can interrupt a write after any file. None turns it off.
    static void SetFileObserver(std::function<void(const std::string& fileName)> observer);

  private:
    std::string NewName(std::size_t index) const;
    // Copies the new files that are still there over the set's files, then removes the marker and
    // the new files.
    bool Finish() const;
    void RemoveNewFiles() const;

    std::vector<std::string> files_;
    std::string marker_;
};

}  // namespace BkInventory
