#pragma once
// Every run that ends goes to the score server's queue, taken between two frames so
// that its replay ends where the game stands.
namespace App {

class GameApp;
class SessionRecorder;

// From the recorder's next frame on, for as long as both live. Does nothing when no
// score server is configured.
void SubmitFinishedRuns(GameApp& app, SessionRecorder& recorder);

}  // namespace App
