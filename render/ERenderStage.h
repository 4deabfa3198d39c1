#pragma once

// The render stages of a tree model; each indexes the model's stage table.
enum ERenderStage : int
{
    RENDER_STAGE_BRANCH = 0,
    RENDER_STAGE_BRANCH_BLEND = 1,
    RENDER_STAGE_PASS_THROUGH = 2,
    RENDER_STAGE_SUBD = 3,
    RENDER_STAGE_CAP = 4,
    RENDER_STAGE_SUBD_BLEND = 5,
    RENDER_STAGE_FROND = 6,
    RENDER_STAGE_FACING_LEAF_1 = 7,
    RENDER_STAGE_LEAF_MESH_1 = 8,
    RENDER_STAGE_FACING_LEAF_2 = 9,
    RENDER_STAGE_LEAF_MESH_2 = 10,
    RENDER_STAGE_EXTRA_A = 11,
    RENDER_STAGE_EXTRA_B = 12,
    RENDER_STAGE_EXTRA_C = 13,
    RENDER_STAGE_EXTRA_D = 14,
    RENDER_STAGE_STATIC = 15,
    RENDER_STAGE_ZONE = 16,
    RENDER_STAGE_ZONE_OVERLAY = 17,
    RENDER_STAGE_PROXY = 18,
    RENDER_STAGE_EXTRA_E = 19,
    RENDER_STAGE_TARGET = 20,
    RENDER_STAGE_STITCH_BLEND = 21
};

// What a generator draw is for: the normal render, outlines, picking, depth, wireframes.
enum EDrawType : int
{
    DRAW_RENDER_MODE = 0,
    DRAW_SELECTED = 1,
    DRAW_HOVER = 2,
    DRAW_PICK = 3,
    DRAW_DEPTH = 4,
    DRAW_SOLID = 5,
    DRAW_NODE_RANGE = 6,
    DRAW_LINES = 7,
    DRAW_SELECTED_LINES = 8,
    DRAW_HOVER_LINES = 9,
    DRAW_POINTS = 10
};
