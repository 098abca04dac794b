#pragma once
// How each run of the game begins, as the game and the application share it:
// the application seeds every run as it starts (so that a run replays on its
// own, from its seed), a run asked to go again starts at once without its
// start button, and the gameplay screen may be playing the daily challenge.
// One game runs in a process at a time; Reset puts all of it back.
#include <functional>
#include <string>

namespace Replay {

void ResetRunStart();

// Called as each run begins, before its first number is drawn.
void SetRunStartHook(std::function<void()> hook);
void RunStarting();

// The next gameplay screen starts its run at once (the one before asked to
// play again); TakeStartAtOnce answers it once, as that screen starts.
void StartNextRunAtOnce();
bool TakeStartAtOnce();
// Whether the run starting now began that way.
bool RunStartedAtOnce();

// The UTC day ("YYYY-MM-DD") the application's clock says it is.
void SetToday(std::string day);
const std::string& Today();
// Whether the gameplay screen plays today's challenge: set by DAILY, cleared
// as the menu opens.
void PlayDaily(bool daily);
bool PlayingDaily();

// A game started to play one recorded run goes from its start straight to
// the gameplay screen, skipping the menu.
void StartInRun(bool inRun);
bool StartsInRun();

}  // namespace Replay
