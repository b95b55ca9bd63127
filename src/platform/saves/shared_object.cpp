#include "platform/saves/shared_object.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"
#include "platform/core/trace.h"
#include "platform/core/bounded_file.h"
#include "platform/core/file_identity.h"
#include "platform/core/file_replacement.h"
#include "platform/saves/save_folder.h"
#include "platform/saves/save_folder_lock.h"
#include "platform/saves/save_report.h"

namespace platform {

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kFormatKey = "marksmanSharedObject";
constexpr int kFormatVersion = 1;
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
// Values of a store sit at most this deep (a key of "data" is at depth 1, an item of its array at
// 2, ...): the one rule the reader and the writer both keep.
constexpr int kMaxDepth = 64;
constexpr bool withinDepth(int depth) { return depth <= kMaxDepth; }
constexpr int kMaxAsideNames = 1000;  // <file>.bad, <file>.1.bad ... <file>.999.bad
// JSON levels of a store nested kMaxDepth deep: the document, "data", and two per object value
// ({"object": {...}}); checked while parsing, so a hostile file never builds a deep tree.
constexpr int kMaxJsonNesting = 2 * kMaxDepth + 8;
constexpr std::size_t kMaxFileNameBytes = 240;

struct State {
    std::filesystem::path directory;
    bool directoryChosen = false;
    std::map<std::pair<std::string, std::string>, Ref<SharedObject>> open;
    std::function<void()> beforeReplace;
    std::map<const SharedObject*, std::string> written;  // what each store's file holds
    // Members of a store's file beside the format tag and "data", written back as they came.
    std::map<const SharedObject*, Json> foreignMembers;
    // Stores whose unreadable file could not be set aside: never written this run, so the one
    // copy of what they held is not overwritten. The reason, in the player's words.
    std::map<std::pair<std::string, std::string>, std::string> held;
    // Set when nothing may be written to the save folder this run: why, in the player's words.
    std::string savingStopped;
    // What the player was told this run ("" before the first failure).
    std::string playerTold;
};

State& state() {
    static State s;
    return s;
}

std::string encodeName(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// A store file that cannot be read back.
struct CorruptStore : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Values the reader would refuse (more keys than a store may hold, nested too deeply, a file
// over the size cap): not written, so no file is made that a later start would have to set aside.
struct Unsaveable {
    std::string why;
};

// Values keep their type on disk: null, Booleans and strings as themselves, numbers tagged with
// their kind ({"int": 5}, {"uint": 5}, {"number": 0.5}, non-finite numbers as "NaN",
// "Infinity", "-Infinity"), arrays as arrays, objects as {"object": {...}} in key order.
class Encoder {
public:
    // Bounded, encoding stops with Unsaveable at what the reader would refuse; unbounded, it
    // measures values of any size, writing values nested too deeply as null.
    enum class Limits { Reader, None };
    explicit Encoder(Limits limits = Limits::Reader) : bounded_(limits == Limits::Reader) {}

    Json encode(const Value& value, int depth) {
        if (!withinDepth(depth)) {
            if (bounded_) throw Unsaveable{"values nested more than " + std::to_string(kMaxDepth) + " deep"};
            return nullptr;
        }
        switch (value.kind()) {
        case Value::Kind::Undefined: return Json{{"undefined", true}};
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Boolean: return value.toBoolean();
        case Value::Kind::Int: return Json{{"int", value.toInt()}};
        case Value::Kind::UInt: return Json{{"uint", value.toUint()}};
        case Value::Kind::String: return value.stringRef();
        case Value::Kind::Number: {
            const double d = value.toNumber();
            if (std::isnan(d)) return Json{{"number", "NaN"}};
            if (std::isinf(d)) return Json{{"number", d > 0 ? "Infinity" : "-Infinity"}};
            return Json{{"number", d}};
        }
        case Value::Kind::Object: return encodeObject(value, depth);
        }
        return nullptr;
    }

    Json encodeEntries(const PlainObject& object, int depth) {
        keys_ += object.size();
        if (bounded_ && keys_ > SharedObject::kMaxKeys)
            throw Unsaveable{"more than " + std::to_string(SharedObject::kMaxKeys) + " keys"};
        Json out = Json::object();
        // The keys of a plain object are unique already: appended without the library's search.
        auto& entries = out.get_ref<Json::object_t&>();
        entries.reserve(object.size());
        for (const auto& [key, item] : object.entries()) entries.emplace_back(key, encode(item, depth + 1));
        return out;
    }

private:
    Json encodeObject(const Value& value, int depth) {
        const Object* object = value.asObject().get();
        if (!visiting_.insert(object).second) {
            trace("SharedObject", "a value inside itself is saved as null");
            return nullptr;
        }
        Json out;
        if (Ref<Array> array = value.asArray()) {
            out = Json::array();
            for (const Value& item : array->items) out.push_back(encode(item, depth + 1));
        } else if (Ref<PlainObject> plain = value.asPlainObject()) {
            out = Json{{"object", encodeEntries(*plain, depth)}};
        } else {
            trace("SharedObject", "a " + value.asObject()->className() + " cannot be saved; saved as null");
            out = nullptr;
        }
        visiting_.erase(object);
        return out;
    }

    std::unordered_set<const Object*> visiting_;
    bool bounded_;
    std::size_t keys_ = 0;
};

// Reads the stored form back. Keys are counted across every object of the store: past
// SharedObject::kMaxKeys the file is refused like any other bad file.
class Decoder {
public:
    void decodeEntries(const Json& entries, PlainObject& into, int depth) {
        if (!entries.is_object()) throw CorruptStore("an object's entries are not an object");
        keys_ += entries.size();
        if (keys_ > SharedObject::kMaxKeys)
            throw CorruptStore("more than " + std::to_string(SharedObject::kMaxKeys) + " keys");
        // The parsed object has unique keys: appended without a search per key.
        auto& out = into.ensureDynamicProperties().entries;
        out.reserve(out.size() + entries.size());
        for (const auto& [key, item] : entries.items()) out.emplace_back(key, decode(item, depth + 1));
    }

private:
    Value decode(const Json& json, int depth) {
        if (!withinDepth(depth)) throw CorruptStore("values nested too deeply");
        if (json.is_null()) return Value::null();
        if (json.is_boolean()) return Value(json.get<bool>());
        if (json.is_string()) return Value(json.get<std::string>());
        if (json.is_array()) {
            auto array = make<Array>();
            array->items.reserve(json.size());
            for (const Json& item : json) array->push(decode(item, depth + 1));
            return Value(array);
        }
        if (json.is_object() && json.size() == 1) {
            const auto first = json.begin();
            const std::string& tag = first.key();
            const Json& content = first.value();
            if (tag == "int" && content.is_number_integer()) {
                const auto i = content.get<std::int64_t>();
                if (i >= INT32_MIN && i <= INT32_MAX) return Value(static_cast<std::int32_t>(i));
            } else if (tag == "uint" && content.is_number_unsigned()) {
                const auto u = content.get<std::uint64_t>();
                if (u <= UINT32_MAX) return Value(static_cast<std::uint32_t>(u));
            } else if (tag == "number") {
                return decodeNumber(content);
            } else if (tag == "undefined") {
                return Value();
            } else if (tag == "object") {
                auto object = make<PlainObject>();
                decodeEntries(content, *object, depth);
                return Value(object);
            }
        }
        throw CorruptStore("a value of unknown form");
    }

    static Value decodeNumber(const Json& n) {
        if (n.is_number_unsigned()) return exactly(n.get<std::uint64_t>());
        if (n.is_number_integer()) return exactly(n.get<std::int64_t>());
        if (n.is_number()) return Value(n.get<double>());
        if (n == "NaN") return Value(std::nan(""));
        if (n == "Infinity") return Value(HUGE_VAL);
        if (n == "-Infinity") return Value(-HUGE_VAL);
        throw CorruptStore("a number is not a number");
    }

    // A whole number written without a fraction, as a double only when it is the same number.
    template <class Integer>
    static Value exactly(Integer whole) {
        const double d = static_cast<double>(whole);
        // Past the integer type's range the round trip below would be undefined.
        const bool inRange = d < std::ldexp(1.0, std::numeric_limits<Integer>::digits);
        if (!inRange || static_cast<Integer>(d) != whole) throw CorruptStore("a number a double cannot hold exactly");
        return Value(d);
    }

    std::size_t keys_ = 0;
};

// Members of a store's file other than the format tag and "data": written back as they came.
void keepForeignMembers(const SharedObject& store, Json& document) {
    Json foreign = Json::object();
    auto& members = foreign.get_ref<Json::object_t&>();  // unique keys already: no search per key
    for (auto& [key, value] : document.get_ref<Json::object_t&>()) {
        if (key != kFormatKey && key != "data") members.emplace_back(key, std::move(value));
    }
    if (!members.empty()) state().foreignMembers[&store] = std::move(foreign);
}

// The text of a store's file; throws Unsaveable when the reader would refuse it.
std::string serialise(const SharedObject& store) {
    Json document;
    document[kFormatKey] = kFormatVersion;
    document["data"] = Encoder().encodeEntries(*store.dataObject(), 0);
    if (auto foreign = state().foreignMembers.find(&store); foreign != state().foreignMembers.end()) {
        auto& members = document.get_ref<Json::object_t&>();
        for (const auto& member : foreign->second.items()) members.emplace_back(member.key(), member.value());
    }
    // Indented to be read by a person; compact when that would pass the cap, so a store the
    // reader took (at most the cap, in any layout) can always be written again.
    std::string text = document.dump(1);
    if (text.size() > kMaxFileBytes) text = document.dump();
    if (text.size() > kMaxFileBytes)
        throw Unsaveable{"the file would be larger than " + std::to_string(kMaxFileBytes) + " bytes"};
    return text;
}

struct WriteFailure {
    std::string detail;  // for the trace line
    int error = 0;       // the errno behind it, 0 when none
    std::string words = {};  // why, in the player's words, when the errno does not say it
};

// The save folder, ready for a read or a write: the lock's handle when a lock guards it, else
// opened for this use alone. Every file is read, made, renamed and removed relative to it, so no
// path longer than the system takes is ever formed from it.
struct WritableFolder {
    const FolderHandle* held = nullptr;
    FolderHandle own;
    bool madeAgain = false;  // the folder had gone and was made again, so every store's file in it went too
    const FolderHandle& handle() const { return held ? *held : own; }
};

// Makes the save folder ready for a write: made when missing and, when a lock guards it, still
// locked by this process (SaveFolderLock::holdBeforeWriting).
std::optional<WriteFailure> prepareFolder(const std::filesystem::path& folder, WritableFolder& ready) {
    std::string lost;
    switch (SaveFolderLock::holdBeforeWriting(folder, lost, ready.held)) {
    case SaveFolderLock::Hold::Lost:
        // Another copy may write there now: this one writes nothing more this run.
        SharedObject::stopSaving(lost);
        return WriteFailure{lost, 0, lost};
    case SaveFolderLock::Hold::Unsure: return WriteFailure{lost, 0, lost};  // the next write asks again
    case SaveFolderLock::Hold::MadeAgain: ready.madeAgain = true; return std::nullopt;
    case SaveFolderLock::Hold::Held: return std::nullopt;
    case SaveFolderLock::Hold::Unguarded: break;
    }
    SaveFolderOpening opening = makeAndOpenSaveFolder(folder);
    if (!opening.isOpen())
        return WriteFailure{"cannot open the save folder " + folder.string() + ": " + std::strerror(opening.error),
                            opening.error, opening.whyNot};
    ready.own = std::move(opening.handle);
    return std::nullopt;
}

// The save folder, ready for reading (nothing is made): 0, or the errno of a folder that cannot
// be opened (ENOENT and ENOTDIR: there is none).
int openForReading(const std::filesystem::path& folder, WritableFolder& ready) {
    ready.held = SaveFolderLock::heldFolder(folder);
    if (ready.held) return 0;
    ready.own = FolderHandle::open(folder);
    return ready.own.isOpen() ? 0 : errno;
}

// Whether a file stands at `name` in the folder: 0, ENOENT, or the errno of a check that failed.
int standsIn(const WritableFolder& folder, const std::string& name) {
    struct stat there {};
    return statAt(folder.handle().fd(), name, there, AT_SYMLINK_NOFOLLOW);
}

// Renames `from` to `to` in `folder` without ever replacing an existing file. Returns 0 or the
// errno of the failure.
int renameNoReplace(const FolderHandle& folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder.fd(), from.c_str(), folder.fd(), to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without RENAME_NOREPLACE: a hard link fails on an existing name too.
    if (::linkat(folder.fd(), from.c_str(), folder.fd(), to.c_str(), 0) != 0) return errno;
    ::unlinkat(folder.fd(), from.c_str(), 0);
    return 0;
}

// Keeps an unreadable file: renamed to <file>.bad, or the first free <file>.N.bad. Nothing is
// overwritten: with no free name the file stays where it is, and the reason comes back (in the
// player's words) so the store is never written over it; "" once the file is set aside.
std::string moveAside(const std::filesystem::path& file, const std::string& why) {
    WritableFolder folder;
    int failure = EEXIST;
    std::string reason;
    if (const auto unready = prepareFolder(file.parent_path(), folder))
        reason = unready->words.empty() ? unready->detail : unready->words;
    const std::string name = file.filename().string();
    std::filesystem::path target;
    for (int n = 0; reason.empty() && n < kMaxAsideNames && failure == EEXIST; ++n) {
        const std::string aside = name + (n == 0 ? "" : "." + std::to_string(n)) + ".bad";
        target = file.parent_path() / aside;
        failure = renameNoReplace(folder.handle(), name, aside);
    }
    if (reason.empty() && failure != 0) reason = failure == EEXIST ? "no free .bad name" : std::strerror(failure);
    if (!reason.empty()) {
        trace("SharedObject", file.string() + " is unreadable (" + why + ") and could not be moved aside (" +
                                  reason + "); it is left in place, the store starts empty and is not written this run");
        return "the save file cannot be read and could not be set aside (" + reason + "), so it is kept as it is: " +
               file.string();
    }
    trace("SharedObject", file.string() + " is unreadable (" + why + "); kept as " + target.string() +
                              "; the store starts empty");
    reportToPlayer("Saved progress could not be read and starts afresh; the unreadable file is kept as: " +
                   target.string());
    return "";
}

// Why a write failed, in the player's words: the reason, then the path.
std::string playerWords(const WriteFailure& failure, const std::filesystem::path& file) {
    if (!failure.words.empty()) return failure.words;
    const std::string folder = file.parent_path().string();
    switch (failure.error) {
    case EROFS:
    case EACCES:
    case EPERM: return "the save folder is read-only: " + folder;
    case ENOTDIR:
    case EEXIST: return "the save path is not a folder: " + folder;
    case ENOSPC:
    case EDQUOT: return "the disk holding the save folder is full: " + folder;
    default:
        return "the save file cannot be written (" + (failure.error ? std::string(std::strerror(failure.error)) : failure.detail) +
               "): " + file.string();
    }
}

// Temporary file, fsync, rename over the old file (replaceFileAt): a crash leaves either the
// old file or the new one, never half of one.
std::optional<WriteFailure> writeAtomically(const std::filesystem::path& file, const std::string& text, bool& madeAgain) {
    WritableFolder folder;
    if (auto failure = prepareFolder(file.parent_path(), folder)) return failure;
    madeAgain = folder.madeAgain;
    if (const auto failure = replaceFileAt(folder.handle(), file.filename().string(), textWriter(text),
                                           {.beforeRename = state().beforeReplace, .folderName = file.parent_path()})) {
        // The folder held went while it was written (the next write asks the lock again).
        std::string words = folder.handle().isFolderAt(file.parent_path())
                                ? ""
                                : "the save folder was removed while the game ran: " + file.parent_path().string();
        return WriteFailure{failure->message(), failure->error, std::move(words)};
    }
    return std::nullopt;
}

// A name fileNameFor gives: letters, digits, "-", "_", "%" and "@", then ".json".
bool isStoreFileName(std::string_view name) {
    constexpr std::string_view kEnd = ".json";
    if (name.size() <= kEnd.size() || !name.ends_with(kEnd)) return false;
    for (const char c : name.substr(0, name.size() - kEnd.size())) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '-' && c != '_' && c != '%' && c != '@') return false;
    }
    return true;
}

}  // namespace

void SharedObject::tellPlayerNotSaving(const std::string& reason) {
    if (!state().playerTold.empty()) return;
    state().playerTold = reason;
    reportToPlayer("Progress is not being saved: " + reason);
}

const std::string& SharedObject::notSavingReason() { return state().playerTold; }

void SharedObject::followLock(const SaveFolderLock::Taken& taken) {
    switch (taken.found) {
        case SaveFolderLock::Found::Unwritable: stopSaving(taken.words); break;
        case SaveFolderLock::Found::ReadOnly: tellPlayerNotSaving(taken.words); break;
        case SaveFolderLock::Found::Locked:
        case SaveFolderLock::Found::Refused: break;
    }
}

void SharedObject::stopSaving(const std::string& reason) {
    state().savingStopped = reason;
    trace("SharedObject", "nothing is written to the save folder this run: " + reason);
    tellPlayerNotSaving(reason);
}

int SharedObject::removeStaleTemporaries(const FolderHandle& folder, const std::filesystem::path& folderName) {
    const int removed = platform::removeStaleTemporaries(
        folder, [](std::string_view name) { return TemporaryNames::isTemporary(name, isStoreFileName); }, "SharedObject",
        folderName);
    if (removed > 0) trace("SharedObject", "removed " + std::to_string(removed) + " temporary files left by interrupted saves");
    return removed;
}

namespace {
// An environment variable that names a folder: its value when it is an absolute path, else null.
const char* absoluteFolderIn(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : nullptr;
}

// Why `variable` names no folder: "XDG_DATA_HOME is not set", "HOME is empty", "HOME is not an
// absolute path (x)".
std::string whyNoFolderIn(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value) return std::string(variable) + " is not set";
    if (value[0] == '\0') return std::string(variable) + " is empty";
    return std::string(variable) + " is not an absolute path (" + value + ")";
}
}  // namespace

std::filesystem::path SharedObject::defaultSaveDirectory() {
    if (const char* dataHome = absoluteFolderIn("XDG_DATA_HOME")) return std::filesystem::path(dataHome) / "marksman";
    if (const char* home = absoluteFolderIn("HOME")) return std::filesystem::path(home) / ".local" / "share" / "marksman";
    return std::filesystem::path("marksman-saves");
}

std::string SharedObject::whyNoHomeFolder() {
    if (absoluteFolderIn("XDG_DATA_HOME") || absoluteFolderIn("HOME")) return "";
    if (!std::getenv("XDG_DATA_HOME") && !std::getenv("HOME")) return "neither XDG_DATA_HOME nor HOME is set";
    return whyNoFolderIn("XDG_DATA_HOME") + " and " + whyNoFolderIn("HOME");
}

void SharedObject::setSaveDirectory(std::filesystem::path directory) {
    closeAll();
    state().directory = std::move(directory);
    state().directoryChosen = true;
    // A new folder starts a new run of saving: nothing stopped, nothing told yet.
    state().savingStopped.clear();
    state().playerTold.clear();
}

const std::filesystem::path& SharedObject::saveDirectory() {
    State& s = state();
    if (!s.directoryChosen) {
        s.directory = defaultSaveDirectory();
        s.directoryChosen = true;
    }
    return s.directory;
}

void SharedObject::closeAll() {
    state().open.clear();
    state().written.clear();
    state().foreignMembers.clear();
    state().held.clear();
}

void SharedObject::flushAll() {
    for (auto& [key, store] : state().open) {
        auto written = state().written.find(store.get());
        const bool neverWritten = written == state().written.end();
        if (neverWritten && store->dataObject()->size() == 0) continue;  // nothing to keep
        bool changed = true;
        if (!neverWritten) {
            try {
                changed = written->second != serialise(*store);
            } catch (const Unsaveable&) {  // flush says why it cannot write them
            }
        }
        if (changed) store->flush();
    }
}

std::string SharedObject::fileNameFor(const std::string& name, const std::string& localPath) {
    std::string file = encodeName(name);
    if (!localPath.empty()) file += "@" + encodeName(localPath);
    return file + ".json";
}

void SharedObject::setBeforeReplaceHook(std::function<void()> hook) { state().beforeReplace = std::move(hook); }

Ref<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath, bool) {
    if (name.empty()) throw ArgumentError("SharedObject.getLocal: the name is empty");
    if (fileNameFor(name, localPath).size() > kMaxFileNameBytes) {
        throw ArgumentError("SharedObject.getLocal: the name and path are too long");
    }
    State& s = state();
    auto key = std::make_pair(name, localPath);
    auto found = s.open.find(key);
    if (found != s.open.end()) return found->second;
    auto store = make<SharedObject>(name, localPath);
    store->load();
    s.open.emplace(std::move(key), store);
    return store;
}

SharedObject::SharedObject(std::string name, std::string localPath)
    : name_(std::move(name)), localPath_(std::move(localPath)), data_(Value::object()) {}

std::filesystem::path SharedObject::filePath() const { return saveDirectory() / fileNameFor(name_, localPath_); }

void SharedObject::load() {
    const std::filesystem::path file = filePath();
    const std::string name = file.filename().string();
    // What cannot be read is kept as it is: the store starts empty and is never written over it.
    const auto keepUnread = [&](int error) {
        const std::string kept = "the save file cannot be read (" + std::string(std::strerror(error)) +
                                 "), so it is kept as it is: " + file.string();
        trace("SharedObject", kept + "; the store starts empty and is not written this run");
        state().held[{name_, localPath_}] = kept;
        tellPlayerNotSaving(kept);
    };
    WritableFolder folder;
    if (const int error = openForReading(file.parent_path(), folder)) {
        if (error != ENOENT && error != ENOTDIR) keepUnread(error);
        return;
    }
    if (const int error = standsIn(folder, name)) {
        if (error != ENOENT) keepUnread(error);
        return;
    }
    try {
        BoundedFileRead read = readBoundedFileAt(folder.handle().fd(), name, kMaxFileBytes);
        // A link that leads nowhere is set aside like any bad file; a file that cannot be read
        // now (an I/O error, no permission) may read another time, so it is kept as it is.
        const int why = read.errorNumber;
        if (why != 0 && why != ENOENT && why != ELOOP && why != ENOTDIR && why != ENXIO) {
            keepUnread(why);
            return;
        }
        if (!read.ok()) throw CorruptStore(read.error);
        const std::string& text = read.text;
        Json document;
        if (auto error = readJson(text, document, kMaxJsonNesting))
            throw CorruptStore(error->place() + ": " + error->message);
        if (!document.is_object() || !document.contains(kFormatKey) || document[kFormatKey] != kFormatVersion ||
            !document.contains("data")) {
            throw CorruptStore("not a store of this format");
        }
        auto loaded = make<PlainObject>();
        Decoder().decodeEntries(document["data"], *loaded, 0);
        data_ = Value(loaded);
        state().written[this] = text;
        keepForeignMembers(*this, document);
    } catch (const CorruptStore& e) {
        data_ = Value::object();
        if (const std::string kept = moveAside(file, e.what()); !kept.empty()) {
            state().held[{name_, localPath_}] = kept;
            tellPlayerNotSaving(kept);
        }
    }
}

// Why this store may not be written this run, or null.
const std::string* SharedObject::writeRefusal() const {
    if (!state().savingStopped.empty()) return &state().savingStopped;
    auto held = state().held.find({name_, localPath_});
    return held == state().held.end() ? nullptr : &held->second;
}

std::string SharedObject::flush(int) {
    if (const std::string* refusal = writeRefusal()) {
        trace("SharedObject", "flush of \"" + name_ + "\" failed: " + *refusal + "; the values stay in memory");
        tellPlayerNotSaving(*refusal);
        return FAILED;
    }
    std::string text;
    try {
        text = serialise(*this);
    } catch (const Unsaveable& unsaveable) {
        trace("SharedObject", "flush of \"" + name_ + "\" failed: " + unsaveable.why +
                                  "; the values stay in memory and the file keeps what it had");
        tellPlayerNotSaving("the save \"" + name_ + "\" cannot be written: " + unsaveable.why);
        return FAILED;
    }
    bool madeAgain = false;
    if (const auto failure = writeAtomically(filePath(), text, madeAgain)) {
        trace("SharedObject", "flush of \"" + name_ + "\" failed: " + failure->detail + "; the values stay in memory");
        tellPlayerNotSaving(playerWords(*failure, filePath()));
        return FAILED;
    }
    state().written[this] = text;
    if (madeAgain) writeAgainBesides(this);
    return FLUSHED;
}

void SharedObject::clear() {
    dataObject()->clear();
    state().foreignMembers.erase(this);
    if (const std::string* refusal = writeRefusal()) {
        trace("SharedObject", "clear of \"" + name_ + "\" leaves its file as it is: " + *refusal);
        tellPlayerNotSaving(*refusal);
        return;
    }
    // No file, nothing to empty; a check that fails writes the empty store all the same.
    WritableFolder folder;
    const int folderError = openForReading(filePath().parent_path(), folder);
    if (folderError == ENOENT || folderError == ENOTDIR ||
        (folderError == 0 && standsIn(folder, filePath().filename().string()) == ENOENT)) {
        state().written.erase(this);
        return;
    }
    // The empty store replaces the file in one step, as every flush does: removing the file first
    // would leave a moment with no file at all.
    const std::string text = serialise(*this);
    bool madeAgain = false;
    if (const auto failure = writeAtomically(filePath(), text, madeAgain)) {
        trace("SharedObject", "clear of \"" + name_ + "\" could not empty its file: " + failure->detail +
                                  "; the next flush writes the empty store");
        tellPlayerNotSaving(playerWords(*failure, filePath()));
        return;
    }
    state().written[this] = text;
    if (madeAgain) writeAgainBesides(this);
}

void SharedObject::writeAgainBesides(const SharedObject* written) {
    reportToPlayer("The save folder was removed while the game ran; it is made again and this run's progress "
                   "is written to it: " + saveDirectory().string());
    for (auto& [key, store] : state().open) {
        if (store.get() == written) continue;
        const bool hadFile = state().written.erase(store.get()) > 0;
        if (hadFile || store->dataObject()->size() > 0) store->flush();
    }
}

std::uint32_t SharedObject::size() const {
    const Ref<PlainObject> data = dataObject();
    if (data->size() == 0) return 0;
    return static_cast<std::uint32_t>(Json(Encoder(Encoder::Limits::None).encodeEntries(*data, 0)).dump().size());
}

}  // namespace platform
