#pragma once

namespace Morvane {

// The one door through which the template reaches the game around it: the player's level, the
// haptic pulse, the power-up modes, the score, the "board is quiet" notifications and the
// tutorial. The template never includes game headers; the game installs its own Host. The
// built-in default counts cleared pieces and does nothing else, so showcase boards and unit
// tests run without a game.
class Host {
  public:
    virtual ~Host();

    // The player's level index (0 = first level). Gates the tutorial checkpoint and the
    // seven-colour palette of the first two levels.
    virtual int PlayerLevel() const { return 0; }

    // A light haptic pulse, once per accepted neighbour-check request.
    virtual void Vibrate() {}

    // The four power-up modes; while any is set no drag handler acts.
    virtual bool StackHammerPowerUp() const { return false; }
    virtual bool SwapStacksPowerUp() const { return false; }
    virtual bool GridHammerStacksPowerUp() const { return false; }
    virtual bool RefreshComingStacksPowerUp() const { return false; }
    bool AnyPowerUpActive() const {
        return StackHammerPowerUp() || SwapStacksPowerUp() || GridHammerStacksPowerUp() ||
               RefreshComingStacksPowerUp();
    }

    // Called once per piece removed from a completed run.
    virtual void OnStackPieceDestroy() {}

    // The check queue ran dry: first the clearing test on every cell, then the full-board test.
    virtual void StartFindingSameStackAndDeletionProcess() {}
    virtual void StartCheckForFail() {}

    // The first-level tutorial: once per piece of a stack that lands on a cell.
    virtual void CheckPointUpdated() {}

    // The template reports a removed piece through here: the count is kept whatever the
    // installed host does with the notification (the sim dump reads it).
    void PieceCleared() {
        ++clearedPieces_;
        OnStackPieceDestroy();
    }
    int ClearedPieces() const { return clearedPieces_; }
    // A carried stack was put down on a cell: one move.
    void StackPlaced() { ++placedStacks_; }
    int PlacedStacks() const { return placedStacks_; }
    void ResetClearedPieces() {
        clearedPieces_ = 0;
        placedStacks_ = 0;
    }

    // The installed host, or the built-in default when none is installed.
    static Host& Get();
    // Installs a host (nullptr goes back to the default). The caller keeps ownership and must
    // uninstall before destroying it; Scope does that.
    static void Install(Host* host);

    // Installs a host for the lifetime of the scope and puts the previous one back.
    class Scope {
      public:
        explicit Scope(Host& host);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Host* previous_;
    };

  private:
    int clearedPieces_ = 0;
    int placedStacks_ = 0;
};

}  // namespace Morvane
