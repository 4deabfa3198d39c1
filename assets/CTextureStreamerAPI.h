#pragma once

// The texture loader the library hands its map loads to; one per tree window, installed by the
// window. Destroying it drops the pending loads and waits for its thread.
class CTextureStreamerAPI
{
public:
    virtual ~CTextureStreamerAPI() = default;
};
