/*
 * Binds the clip list to the serialised field of its name.
 */
#include "content/audio/SoundsPreloader.h"

void SoundsPreloader::Describe(engine::Schema<SoundsPreloader>& s) {
    s.Field("soundsToPreload", &SoundsPreloader::soundsToPreload);
}
