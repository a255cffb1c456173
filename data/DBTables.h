#pragma once
#include <string>

/// A word's definition text as fetched, kept in "t_online".
struct OnLineWordTable final {
    /// The word.
    std::string Key;
    /// Its definition text.
    std::string Value;
};

/// The score earned on one UTC day, kept in "t_dateaddscore".
struct DateScore final {
    /// The day, "yyyy-MM-dd".
    std::string Key;
    /// The score earned that day.
    int Socre = 0;
    /// 1 while not yet accepted by the server, 0 once uploaded.
    int State = 0;

    [[nodiscard]] bool operator==(const DateScore&) const = default;
};

/// The game server's login answer; never stored in the database.
struct DBPlayerData final {
    std::string role_id;
    int uid = 0;
    /// Seconds since 1970 UTC, decimal text.
    std::string login_time;
};
