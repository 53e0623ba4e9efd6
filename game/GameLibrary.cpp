// Anchor of the game library; the game classes live in the subsystem folders.
