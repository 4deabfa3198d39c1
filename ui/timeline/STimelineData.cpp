#include "ui/timeline/STimelineData.h"

#include "ziz/properties/CSplineProperty.h"

STimelineData::~STimelineData()
{
    if (!m_bOwnsCurves)
        return;
    delete m_pGrowthCurve;
    delete m_pWindCurve;
}
