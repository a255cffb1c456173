#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// The type a preference was last written with.
enum class PrefType { None, Int, Float, String };

/// Persistent key-value preferences (int, float or string per key) in one SQLite file.
/// Writes land in an in-memory copy at once (reads always see them) and reach the file together, in one
/// transaction, on Flush: the engine flushes at the end of every frame, on going to the background and on
/// shutdown, so the writes of one player action are kept or lost as a whole.
/// Before Open (or when the file cannot be opened at all) the store lives in memory only.
class Prefs final {
public:
    /// The process-wide store.
    [[nodiscard]] static Prefs& Get();

    Prefs() = default;
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// Opens (creating) the file and loads every value; a damaged file is kept as <path>.corrupt and replaced
    /// by a fresh one holding every value that could still be read from it.
    bool Open(const std::string& path);
    /// Commits every write since the last flush in one transaction; true when nothing is left pending.
    bool Flush();
    /// True when writes wait for the next flush.
    [[nodiscard]] bool HasPending() const;
    /// Flushes, then closes the file; the values stay readable in memory.
    void Close();
    /// True while backed by a file.
    [[nodiscard]] bool IsOpen() const;
    /// The file path given to Open.
    [[nodiscard]] std::string Path() const;

    /// Stores an int under key (replacing a value of any type).
    void SetInt(std::string_view key, int value);
    /// The int under key; def when absent or stored with another type.
    [[nodiscard]] int GetInt(std::string_view key, int def = 0) const;
    /// Stores a float under key.
    void SetFloat(std::string_view key, float value);
    /// The float under key; def when absent or stored with another type.
    [[nodiscard]] float GetFloat(std::string_view key, float def = 0.0f) const;
    /// Stores a string under key.
    void SetString(std::string_view key, std::string_view value);
    /// The string under key; def when absent or stored with another type.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = {}) const;

    /// True when the key holds a value of any type.
    [[nodiscard]] bool HasKey(std::string_view key) const;
    /// The type of the key's value, None when absent.
    [[nodiscard]] PrefType TypeOf(std::string_view key) const;
    /// Removes one key.
    void DeleteKey(std::string_view key);
    /// Removes every key.
    void DeleteAll();
    /// Commits the pending writes now (the same as Flush).
    void Save() { Flush(); }

    /// The value as text (ints in decimal, floats in shortest round-trip form), nullopt when absent.
    [[nodiscard]] std::optional<std::string> GetAsText(std::string_view key) const;
    /// Parses text as the named type ("int", "float" or "string") and stores it; false on a bad type or value.
    bool SetFromText(std::string_view key, std::string_view type, std::string_view text);
    /// Every key, sorted.
    [[nodiscard]] std::vector<std::string> Keys() const;

private:
    using Value = std::variant<int, float, std::string>;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

    void Set(std::string_view key, Value value);
    [[nodiscard]] const Value* Find(std::string_view key) const;
    /// The value when it holds T; logs once, naming the key, when it holds another type.
    template <class T> [[nodiscard]] const T* FindAs(std::string_view key, const char* wanted) const;
    bool FlushLocked();
    void CloseLocked();
    bool LoadLocked();
    /// Creates the table if missing, prepares the statements and loads every value; false when the file's
    /// table cannot serve as the store.
    bool UsableLocked();
    bool PrepareLocked();
    void WriteFailed(int rc, std::string_view op);

    mutable std::mutex m_mutex;
    Map m_values;
    /// Writes not yet committed, by key; nullopt is a delete. Sorted so a flush writes in a fixed order.
    std::map<std::string, std::optional<Value>, std::less<>> m_pending;
    /// DeleteAll since the last flush: the file is emptied before the pending writes go in.
    bool m_pendingClear = false;
    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
};

} // namespace eng
