/*
 * Gives subscribers and raisers one shared set of strings for the event bus, so that a mistyped
 * name fails to compile instead of silently addressing another chain. The constants are plain text
 * pointers; EventManager turns them into std::string keys and compares whole contents, so a
 * literal with the same text reaches the same chain. The table at the end repeats the constants
 * for code that needs to walk them, and has to be extended by hand together with them.
 */
#pragma once

/// Every event name of the bus; each constant's text is its own name.
struct EventName final {
    // Raised by GameManager::Update when Escape is pressed with no window open, outside the
    // "Loading" and "Home" scenes. It has no payload, so Value is empty.
    static constexpr const char* UI_EVENT_BACK_ESCAPE = "UI_EVENT_BACK_ESCAPE";
    static constexpr const char* UI_EVENT_REFRESH_MONEY_NUM = "UI_EVENT_REFRESH_MONEY_NUM";
    static constexpr const char* UI_EVENT_REFRESH_LIFE_NUM = "UI_EVENT_REFRESH_LIFE_NUM";
    static constexpr const char* UI_EVENT_COIN_ANIMATION = "UI_EVENT_COIN_ANIMATION";
    static constexpr const char* UI_EVENT_BALANCE_ANIMATION = "UI_EVENT_BALANCE_ANIMATION";
    static constexpr const char* UI_UIMANAGER_UI_CHANGE = "UI_UIMANAGER_UI_CHANGE";
    static constexpr const char* UI_EVENT_EFFECTLAYER_STATE = "UI_EVENT_EFFECTLAYER_STATE";
    static constexpr const char* UI_EVENT_MODIFY_NAME_HEAD = "UI_EVENT_MODIFY_NAME_HEAD";
    static constexpr const char* UI_EVENT_REFRESH_RANKLIST = "UI_EVENT_REFRESH_RANKLIST";
    static constexpr const char* UI_EVENT_PLAY_HOME_ANI = "UI_EVENT_PLAY_HOME_ANI";
    static constexpr const char* GAME_PLAY_START_ANIMATION_COMPLETE = "GAME_PLAY_START_ANIMATION_COMPLETE";
    static constexpr const char* GAME_PLAY_ONPLAY_CELL_ANIMATION = "GAME_PLAY_ONPLAY_CELL_ANIMATION";
    static constexpr const char* GAME_PLAY_CHECK_ANSWER = "GAME_PLAY_CHECK_ANSWER";
    static constexpr const char* GAME_PLAY_ON_PASSIVE_APPEAR = "GAME_PLAY_ON_PASSIVE_APPEAR";
    // Raised by GameManager::ControllerBtnState only when the state really changes. Value holds
    // the new state as a bool, so a handler has to any_cast it to bool and not to int.
    static constexpr const char* GAME_PLAY_CAN_CLICK_BUTTON = "GAME_PLAY_CAN_CLICK_BUTTON";
    static constexpr const char* GAME_FIND_LETTER_LINEWORD_SHOW = "GAME_FIND_LETTER_LINEWORD_SHOW";
    // Names are matched whole, never by prefix, so this event and GAME_FIND_LETTER_LINEWORD_SHOW
    // have separate chains; a handler interested in both must register twice.
    static constexpr const char* GAME_FIND_LETTER_LINEWORD_DATASHOW = "GAME_FIND_LETTER_LINEWORD_DATASHOW";
    static constexpr const char* GAME_FIND_LETTER_SHOW = "GAME_FIND_LETTER_SHOW";
    // The spelling is part of the key. Code that writes this name as a literal has to repeat it
    // letter for letter, because an event raised under a name without a chain is dropped without
    // an error.
    static constexpr const char* GAME_TRUNTABLE_SPIN = "GAME_TRUNTABLE_SPIN";
    static constexpr const char* GAME_TRUNTABLE_CLOSE = "GAME_TRUNTABLE_CLOSE";
    static constexpr const char* DAILY_GAME_DATE_REFRESH = "DAILY_GAME_DATE_REFRESH";
    static constexpr const char* DAILY_GAME_PROGRESS_REFRESH = "DAILY_GAME_PROGRESS_REFRESH";
    static constexpr const char* DAILY_REWARD_BOX_CARD_BTN_STATE = "DAILY_REWARD_BOX_CARD_BTN_STATE";
    static constexpr const char* DAILY_REWARD_BOX_CLICK_CARD = "DAILY_REWARD_BOX_CLICK_CARD";
    static constexpr const char* TASK_DATE_REFRESH = "TASK_DATE_REFRESH";
    static constexpr const char* TASK_PROGRESS_REFRESH = "TASK_PROGRESS_REFRESH";
    static constexpr const char* TASK_DONE_REFRESH = "TASK_DONE_REFRESH";
    static constexpr const char* TASK_HIDE_SHOWREWARD = "TASK_HIDE_SHOWREWARD";
    static constexpr const char* ADS_INTERSTITAL_LOAD_FAIL = "ADS_INTERSTITAL_LOAD_FAIL";
    static constexpr const char* ADS_INTERSTITAL_LOAD_READY = "ADS_INTERSTITAL_LOAD_READY";
    static constexpr const char* ADS_VIDEO_LOAD_READY = "ADS_VIDEO_LOAD_READY";
    static constexpr const char* ADS_SHOW_FAIL_RETRY = "ADS_SHOW_FAIL_RETRY";
    static constexpr const char* NET_LOGIN_SUCCESS = "NET_LOGIN_SUCCESS";

    // Names the raisers write as literals; kept here so the one list stays complete.
    static constexpr const char* LIFE_NUM_BEGIN_GROW = "LIFE_NUM_BEGIN_GROW";
    // For the names raised as literals, changing the text here alone would cut subscribers off
    // from their raisers: the code would still compile and TriggerEvent would simply find no
    // chain.
    static constexpr const char* LIFE_NUM_STOP_GROW = "LIFE_NUM_STOP_GROW";
    static constexpr const char* LIFE_GROW_REMAIN_CD = "LIFE_GROW_REMAIN_CD";
    static constexpr const char* LIFE_ADD_ANI = "LIFE_ADD_ANI";
    static constexpr const char* LIFE_USE_ANI = "LIFE_USE_ANI";
    static constexpr const char* LIFE_USE_ANI_OVER = "LIFE_USE_ANI_OVER";
    static constexpr const char* LUCKYPLATE_UPDATE_NUM = "LUCKYPLATE_UPDATE_NUM";
    static constexpr const char* OFFER_WALL_REQUEST_EVENT = "OFFER_WALL_REQUEST_EVENT";
    // The initializer of All can use only constants declared before it, so a new name goes above
    // the table and is then added to it. Nothing compares the two, and a forgotten entry still
    // compiles.
    static constexpr const char* OFFER_WALL_REWARD_EVENT = "OFFER_WALL_REWARD_EVENT";

    /// Every name above, in table order.
    static constexpr const char* All[] = {
        UI_EVENT_BACK_ESCAPE,
        UI_EVENT_REFRESH_MONEY_NUM,
        UI_EVENT_REFRESH_LIFE_NUM,
        UI_EVENT_COIN_ANIMATION,
        UI_EVENT_BALANCE_ANIMATION,
        UI_UIMANAGER_UI_CHANGE,
        UI_EVENT_EFFECTLAYER_STATE,
        UI_EVENT_MODIFY_NAME_HEAD,
        UI_EVENT_REFRESH_RANKLIST,
        UI_EVENT_PLAY_HOME_ANI,
        GAME_PLAY_START_ANIMATION_COMPLETE,
        GAME_PLAY_ONPLAY_CELL_ANIMATION,
        GAME_PLAY_CHECK_ANSWER,
        GAME_PLAY_ON_PASSIVE_APPEAR,
        GAME_PLAY_CAN_CLICK_BUTTON,
        GAME_FIND_LETTER_LINEWORD_SHOW,
        GAME_FIND_LETTER_LINEWORD_DATASHOW,
        GAME_FIND_LETTER_SHOW,
        GAME_TRUNTABLE_SPIN,
        GAME_TRUNTABLE_CLOSE,
        DAILY_GAME_DATE_REFRESH,
        DAILY_GAME_PROGRESS_REFRESH,
        DAILY_REWARD_BOX_CARD_BTN_STATE,
        DAILY_REWARD_BOX_CLICK_CARD,
        TASK_DATE_REFRESH,
        TASK_PROGRESS_REFRESH,
        TASK_DONE_REFRESH,
        TASK_HIDE_SHOWREWARD,
        ADS_INTERSTITAL_LOAD_FAIL,
        ADS_INTERSTITAL_LOAD_READY,
        ADS_VIDEO_LOAD_READY,
        ADS_SHOW_FAIL_RETRY,
        NET_LOGIN_SUCCESS,
        LIFE_NUM_BEGIN_GROW,
        LIFE_NUM_STOP_GROW,
        LIFE_GROW_REMAIN_CD,
        LIFE_ADD_ANI,
        LIFE_USE_ANI,
        LIFE_USE_ANI_OVER,
        LUCKYPLATE_UPDATE_NUM,
        OFFER_WALL_REQUEST_EVENT,
        OFFER_WALL_REWARD_EVENT,
    };
};
