#include "engine/platform/Main.h"

#include "game/core/GameTypes.h"

int main(int argc, char** argv) { return rt::RunMain(argc, argv, skybolt::RegisterGameTypes); }
