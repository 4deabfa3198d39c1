#!/bin/sh
# Remakes the FBX mesh fixtures from their OBJ sources with Assimp's FBX writer (assimp-utils),
# so the reader is tested on files our own writer did not make. Assimp writes Y-up FBX 7.5.
set -e
cd "$(dirname "$0")"
assimp export cube.obj cube.fbx
assimp export scene.obj scene.fbx
