/*
 * Hands control to the engine, passing the game's type registration.
 */
#include "engine/app/Main.h"

#include "game/GameTypes.h"

int main(int argc, char** argv) { return rt::RunMain(argc, argv, skybolt::RegisterGameTypes); }
