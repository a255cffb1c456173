/*
 * Builds the database folder path and share text, and generates the first-time flag accessors over
 * PlayerPrefsUtil.
 */
#include "core/GameDefine.h"

#include "core/PlayerPrefsUtil.h"
#include "engine/util/DataDir.h"

// Ends in a slash, so a file name can be appended directly.
std::string GameDefine::DatabasePath() { return eng::DataDir::Root() + "/Database/"; }

// Name is pasted into the getter, the setter and the StoredKeys constant, so all three must be
// spelled alike. An unset key reads as true.
#define WT_FIRST_FLAG(Name)                                                                          \
    bool GameDefine::Name() { return PlayerPrefsUtil::GetBool(StoredKeys::Name, true); }             \
    void GameDefine::Set##Name(bool value) { PlayerPrefsUtil::SetBool(StoredKeys::Name, value); }

WT_FIRST_FLAG(IsFirstFindExtralWord)
WT_FIRST_FLAG(IsFirstUseProp)
WT_FIRST_FLAG(IsFirstPass20Level)
WT_FIRST_FLAG(IsFirstPass80Level)
WT_FIRST_FLAG(IsFristActiveOneDay)
WT_FIRST_FLAG(IsFirstActiveThreeDay)
WT_FIRST_FLAG(IsFirstActiveSevenDay)

#undef WT_FIRST_FLAG

std::string InternationalizationDefine::ShareApp() {
    return std::string("Word Tamsel is so amazing! Try it: ") + "https://play.google.com/store/apps/details?id=" +
           GameDefine::PackageName;
}
