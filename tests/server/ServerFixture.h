#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/json/Json.h"
#include "server/Server.h"

namespace srv::test {

/// Midnight UTC starting the day "yyyy-MM-dd".
[[nodiscard]] std::int64_t At(const std::string& day, int hour = 0, int minute = 0, int second = 0);

/// The process's throwaway PostgreSQL cluster, started on first use; throws (failing the test) when it cannot run.
[[nodiscard]] std::string NewPostgresStore();

/// A logged-in player.
struct Session {
    std::int64_t uid = 0;
    std::string token;
};

/// A server on loopback over a fresh store of the parameter's kind ("sqlite" or "postgresql"), with a movable clock.
class ServerFixture : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts (again) on the same store with these settings merged over the defaults.
    void Restart(const eng::Json& extraSettings = eng::Json::object());

    /// Posts a form; fails the test when no answer arrives.
    httplib::Result Post(const std::string& path, const httplib::Params& form);
    /// Posts and decodes the JSON answer, expecting the status.
    eng::Json PostJson(const std::string& path, const httplib::Params& form, int status = 200);
    /// Logs a role in and returns its uid and token.
    Session Login(const std::string& roleId, std::int64_t total = 0, const std::string& name = "");
    /// SyncScore for today's clock day.
    eng::Json SyncScore(const Session& s, std::int64_t total, std::int64_t dayScore, int status = 200);
    /// The rank list answer.
    eng::Json Rank(const Session& s, const std::string& type);

    std::atomic<std::int64_t> m_now{0};
    std::string m_storeUrl;
    std::filesystem::path m_dir;
    Server m_server;
    eng::Json m_settings;
    std::unique_ptr<httplib::Client> m_client;
};

} // namespace srv::test
