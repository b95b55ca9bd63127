// The bare start: a program linked with the same shared libraries as the game (loaded and
// initialised as the game's are) that does nothing. The game's start-up is measured against it,
// process against process (startup_ratio.py), so the figure is what the game's own start costs
// beyond what any program of these libraries pays before its first line.

int main() { return 0; }
