// The generator's side of the render buffers that node kinds fill with their skins.
#include "model/generation/CGenerator.h"

void CGenerator::ContributeSkinToBuffer(ERenderStage, int, int, int, int, unsigned int, CSkin*, unsigned int,
                                        unsigned int, unsigned int)
{
    // The generator holds no render buffers yet, so a contributed skin is not drawn from here.
}
