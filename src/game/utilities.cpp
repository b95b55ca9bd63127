/*
 * Holds program-wide layout and option values, starting from neutral defaults.
 */
#include "game/utilities.h"

namespace game {

double Utilities::_dpiFinal = 1;
double Utilities::_buttOffsetX = 0;
bool Utilities::_CENSOR = false;

}  // namespace game
