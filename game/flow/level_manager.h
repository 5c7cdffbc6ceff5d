#pragma once
// One level of a gameplay scene: its time limit, its cut scene and its player rig, handed to the game
// state manager on the level's first frame.

#include "engine/core/component.h"

namespace game {

class LevelManager : public ls::Component {
  public:
    bool useTime = true;
    float seconds = 59;
    float minutes = 0;
    bool haveCutScene = false;
    bool mustWatchCutScene = false;
    ls::Handle<ls::GameObject> cutSceneCam;
    bool playButton = false;
    float skipTime = 4;
    float playGame = 6;
    ls::Handle<ls::GameObject> player;

    void Describe(ls::Schema& s);
    void OnStart();
    /// The cut scene is over: its camera goes off.
    void CutSceneCompleted();
    /// Fails the level `seconds` later: what a path's waypoint event calls when someone gets away, since
    /// a level's events reach only the level's own objects.
    void LevelFail(float seconds);
};

}  // namespace game
