// The bare start: a program linked with the same shared libraries as the game (loaded,
// relocated and initialised as the game's are) that does nothing, none of the game's code in it.
// The game's start-up is measured against it, process against process (startup_ratio.py), so
// the figure is what the game's own start costs (its static initialisation included) beyond what
// any program of these libraries pays before its first line.

int main() { return 0; }
