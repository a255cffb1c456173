#pragma once

/// The offer wall: tasks outside the game that pay coins. Its answers travel on the bus:
/// OFFER_WALL_REQUEST_EVENT carries 1 (a wall is ready), 2 (no wall) or -1 (no connection);
/// OFFER_WALL_REWARD_EVENT carries the coins a completed offer earned.
class IOfferWall {
public:
    virtual ~IOfferWall() = default;
    /// Whether a wall can be shown at once.
    [[nodiscard]] virtual bool IsOfferWallAvailable() const = 0;
    /// Shows the wall.
    virtual void ShowOfferWall() = 0;
    /// Asks for a wall; the answer is raised as OFFER_WALL_REQUEST_EVENT.
    virtual void RequestOfferWall() = 0;
};
