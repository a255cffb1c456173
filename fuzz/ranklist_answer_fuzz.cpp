// The game server's rank list answer (online/NetModule: DecodeRankList).
#include <string>

#include "engine/json/Json.h"
#include "fuzz/FuzzSupport.h"
#include "online/NetModule.h"

namespace {

eng::OrderedJson Encode(const RankData& r) {
    eng::OrderedJson j;
    j["uid"] = r.uid;
    j["rank"] = r.rank;
    j["score"] = r.score;
    j["name"] = r.name;
    j["head_url"] = r.head_url;
    return j;
}

// Compares the same five fields Encode writes, so a field lost or altered in the round trip shows
// up.
bool Same(const RankData& a, const RankData& b) {
    return a.uid == b.uid && a.rank == b.rank && a.score == b.score && a.name == b.name && a.head_url == b.head_url;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::AsText(data, size));
    RankListData list;
    // Without a marker, a refused decode that cleared rank_type would look the same as one that
    // never touched it.
    list.rank_type = "untouched";
    if (!NetModule::DecodeRankList(text, list)) {
        // A refused answer leaves the caller's list alone.
        FUZZ_CHECK(list.rank_type == "untouched" && list.rank_list.empty(), text);
        return 0;
    }
    // Never more rows than the answer's array holds.
    const auto j = eng::ParseJson(text);
    // Fail doesn't return, so j can be dereferenced from here on.
    FUZZ_CHECK(j && j->is_object(), text);
    const eng::Json* rows = eng::FindMember(*j, "rank_list");
    // A missing or non-array rank_list counts as 0 rows and must decode to an empty list. Dropped
    // rows are allowed: 5 in the array and 3 decoded passes, 6 decoded fails.
    FUZZ_CHECK(list.rank_list.size() <= (rows && rows->is_array() ? rows->size() : 0), text);
    // The list in the server's own shape decodes to the same list.
    eng::OrderedJson out;
    out["code"] = 0;
    out["rank_type"] = list.rank_type;
    out["rank_list"] = eng::OrderedJson::array();
    for (const RankData& r : list.rank_list) out["rank_list"].push_back(Encode(r));
    // Written even when the input had no self_rank, so whatever value the first decode left there
    // must survive the round trip too.
    out["self_rank"] = Encode(list.self_rank);
    const std::string encoded = eng::DumpJson(out);
    RankListData reread;
    FUZZ_CHECK(NetModule::DecodeRankList(encoded, reread), encoded);
    // The sizes are compared before the loop below, which indexes both lists by the first one's
    // length.
    FUZZ_CHECK(reread.rank_type == list.rank_type && reread.rank_list.size() == list.rank_list.size() &&
                   Same(reread.self_rank, list.self_rank),
               encoded);
    for (std::size_t i = 0; i < list.rank_list.size(); ++i) FUZZ_CHECK(Same(reread.rank_list[i], list.rank_list[i]), encoded);
    return 0;
}
