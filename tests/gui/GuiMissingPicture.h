#pragma once
// The windows' tests of a picture file that is missing or damaged: the picture below the icons
// folder is moved aside, then replaced by a file that is not a picture, and put back afterwards,
// also when a check fails.

#include <functional>
#include <string>

namespace guipicture {

// Runs check with the picture (a path below the icons folder, e.g. "res/Tessaro.bmp") missing, then
// damaged; each run is traced as "missing" or "damaged".
void WithPictureMissingThenDamaged(const std::string& picture, const std::function<void()>& check);

} // namespace guipicture
