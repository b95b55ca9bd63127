#pragma once
// SharedObject: a named local store that survives restarts. A store's identity is (name, local
// path); every getLocal of the same pair in a run returns the same object, so every holder sees
// the same live `data`. Stores stay open for the whole run.
//
// On disk each store is one JSON file in the save folder, named from (name, path) with every
// character outside letters, digits, "-" and "_" percent-encoded, so no name reaches outside
// the folder. flush() writes atomically (temporary file, fsync, rename), indented, or compact
// when the indented form would pass the size cap. A file that cannot be read back (a key given
// twice included) is renamed aside with a ".bad" suffix (never overwritten), the player is told
// where it was kept (reportToPlayer, saves/save_report.h) and the store starts empty; when no ".bad" name is free the
// file stays and that store is not written this run. The first failure of a run to save is told
// to the player (tellPlayerNotSaving). Every write first asks the folder's lock, when one guards
// it (SaveFolderLock::holdBeforeWriting): a folder removed while the game runs is made again and
// locked again before anything is written to it, and every open store is written to it again;
// when another copy holds it now, saving stops for the run.
// Members of a file other than the format tag and "data" are written back as they came.
// Loading and writing take time linear in the file. The reader's limits bind the writer too:
// at most kMaxKeys keys counted over all the store's objects, values nested at most 64 deep,
// files of at most 16 MiB. A file past one is set aside like any bad file; a flush that would
// pass one fails, says why and leaves the file as it was, so whatever is written reads back.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/value.h"
#include "platform/events/event_dispatcher.h"
#include "platform/saves/save_folder_lock.h"

namespace platform {

class SharedObject : public EventDispatcher {
public:
    static constexpr const char* FLUSHED = "flushed";
    // What flush() returns when the file could not be written (a trace line says why). The
    // values stay in memory, and a later flush writes them.
    static constexpr const char* FAILED = "failed";
    // Keys a store may hold, counted over the data object and every object inside it.
    static constexpr std::size_t kMaxKeys = 100'000;

    // The store of (name, localPath); "" is the default local path. secure is accepted and has
    // no effect here. An empty name throws ArgumentError, as does a name or path whose file name
    // would be too long for the file system.
    static Ref<SharedObject> getLocal(const std::string& name, const std::string& localPath = "", bool secure = false);

    // The save folder: --save-dir, or defaultSaveDirectory(). Changing it closes every open
    // store (unflushed values are dropped), so set it before the game opens any.
    static void setSaveDirectory(std::filesystem::path directory);
    static const std::filesystem::path& saveDirectory();
    // $XDG_DATA_HOME/marksman, else $HOME/.local/share/marksman, else ./marksman-saves (each
    // variable counts only when it is an absolute path).
    static std::filesystem::path defaultSaveDirectory();
    // Why defaultSaveDirectory() is ./marksman-saves, in the player's words ("neither XDG_DATA_HOME
    // nor HOME is set", "XDG_DATA_HOME is not set and HOME is empty"); "" when it is not.
    static std::string whyNoHomeFolder();
    // Forgets every open store without writing it (tests; a new run in the same process).
    static void closeAll();
    // Flushes every open store that has unwritten changes (program exit).
    static void flushAll();

    // Tells the player, once a run (until setSaveDirectory), that progress is not being saved
    // and why: a report "Progress is not being saved: <reason>", the reason in the player's
    // words before the path it is about ("the save folder is read-only: /path"). Later reasons
    // are only traced by the flushes that meet them.
    static void tellPlayerNotSaving(const std::string& reason);
    // The reason the player was told this run, "" when none.
    static const std::string& notSavingReason();
    // Nothing is written to the save folder for the rest of the run (until setSaveDirectory):
    // every flush and clear fails with `reason`, which the player is told.
    static void stopSaving(const std::string& reason);
    // What saving does in the folder the lock found (SaveFolderLock::take): nothing can be written
    // there (stopSaving), or the folder is held but read-only (tellPlayerNotSaving), or nothing.
    static void followLock(const SaveFolderLock::Taken& taken);
    // Removes from `folder` (named `folderName` in messages) the temporary files interrupted
    // flushes left: regular files named "<store file>.mk-XXXXXX.tmp" that no flush holds, nothing else. Only the holder
    // of the folder's lock may call it: another copy's flush in progress would lose its file.
    // Returns how many went.
    static int removeStaleTemporaries(const FolderHandle& folder, const std::filesystem::path& folderName);

    // The file a (name, path) store lives in, inside the save folder.
    static std::string fileNameFor(const std::string& name, const std::string& localPath);

    // The store's values: a plain object. A missing key reads as undefined.
    const Value& data() const { return data_; }
    Ref<PlainObject> dataObject() const { return data_.asPlainObject(); }

    // Writes the store now: FLUSHED, or FAILED with a trace line. minDiskSpace is accepted and
    // has no effect.
    std::string flush(int minDiskSpace = 0);
    // Removes every key, and replaces the stored file at once with the empty store.
    void clear();
    // Bytes of the stored form of data; 0 for an empty store.
    std::uint32_t size() const;

    const std::string& name() const { return name_; }
    const std::string& localPath() const { return localPath_; }
    std::filesystem::path filePath() const;

    std::string className() const override { return "SharedObject"; }

    // Tests: called after the temporary file is written and before it replaces the store's
    // file; throwing from it simulates a crash at that moment.
    static void setBeforeReplaceHook(std::function<void()> hook);

    SharedObject(std::string name, std::string localPath);

private:
    void load();
    const std::string* writeRefusal() const;
    // After a write into a save folder made again (every file in it had gone): the player is
    // told, and every other open store that had a file or holds values is written again.
    static void writeAgainBesides(const SharedObject* written);

    std::string name_;
    std::string localPath_;
    Value data_;
};

}  // namespace platform
