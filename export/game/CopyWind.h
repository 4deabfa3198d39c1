#pragma once

#include "export/databuffer/GameEngine8.h"
#include "export/databuffer/GameEngine9.h"
#include "export/databuffer/VerdeluneSDK.h"
#include "scene/wind/CWindStateMgr.h"
#include "ziz/math/ZizMatrix3.h"

// Copies the model's wind settings into a runtime file's wind record, lengths multiplied by the
// export scale s. The wind state is only read. The older record also carries the wind anchor into
// the exported space with M (which holds s); the newer dialect accepts M and does not use it.
void CopyWind(Verdelune::CWindStateMgr& cWind, VerdeluneDataBuffer::GameEngine8::SWindConfig& sConfig, float s,
              const ZizMatrix3& M);
void CopyWind(Verdelune::CWindStateMgr& cWind, VerdeluneDataBuffer::GameEngine9::CWindConfigSDKWriter& cConfig, float s,
              const ZizMatrix3& M);
void CopyWind(Verdelune::CWindStateMgr& cWind, VerdeluneDataBuffer::VerdeluneSDK::CWindConfigSDKWriter& cConfig,
              float s);
