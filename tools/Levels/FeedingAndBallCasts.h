// The casts of the yard's feeding and ball games, in the courtyard's level
// folder:
//   feeding.txt   the feeding tuning with the bag left and the bowl right
//                 in the lower half of the screen, and the progress bar
//                 along the top
//   PlayBall.txt  the ball game's tuning and the place it names, where the
//                 avatar stands to throw: open ground beyond the animal
//                 houses' row, throwing across the yard's width
#pragma once

#include <string>

std::string FeedingCast();
std::string PlayBallCast();
