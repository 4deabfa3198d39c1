#include "data/MessageCatalogue.h"

// Rows are literals only, so the table needs nothing else at start-up.
const SMessageInfo g_aMessages[MESSAGE_COUNT] = {
    {0, 500, "Error in the message system",
     "This message should never be seen and indicates a serious error.  Please save your work and restart the "
     "application."},
    {1, 1500, "Unable to fit curve to tiling region",
     "No curve could be fitted to the tiling region of the parent mesh.  Try a larger region or a simpler course "
     "through the mesh."},
    {1, 1500, "Unable to fit curve to fixed region",
     "No curve could be fitted to the fixed region of the parent mesh.  Try a larger region or a simpler course "
     "through the mesh."},
    {3, 3500, "Hold 'T' and click on the mesh for fast placement",
     "Placement on a mesh is faster when 'T' is held down while clicking on the mesh."},
    {2, 2500, "Weld failed, mesh kept",
     "The mesh could not be welded to its parent in this position; however, the mesh remains part of the model due to "
     "the 'Keep' setting. Make sure the 'Start' and 'Distance' values push both rings onto the mesh geometry."},
    {2, 2500, "Weld failed, mesh kept",
     "The mesh could not be welded to its parent in this position; however, the mesh remains part of the model due to "
     "the 'Keep' setting. Make sure the mesh is narrow enough near the parent and that both weld discs cut through the "
     "mesh."},
    {1, 1500, "Weld failed, mesh removed",
     "The mesh could not be welded to its parent in this position and was removed from the model. Make sure the "
     "'Start' and 'Distance' values push both rings onto the mesh geometry."},
    {1, 1500, "Weld failed, mesh removed",
     "The mesh could not be welded to its parent in this position and was removed from the model. Make sure the mesh "
     "is narrow enough near the parent and that both weld discs cut through the mesh."},
    {1, 1500, "The parent generator can not be converted",
     "The parent generator does not make geometry that can be converted.  Use a parent that makes a mesh."},
    {1, 1500, "Unable to fit curve to top blend region",
     "No curve could be fitted to the top blend region.  Try a larger blend region."},
    {1, 1500, "Unable to fit curve to bottom blend region",
     "No curve could be fitted to the bottom blend region.  Try a larger blend region."},
    {1, 1600, "Unable to fit curve that results in the requested aspect ratio",
     "No curve could be fitted that gives the requested aspect ratio.  Try a different aspect ratio or a larger "
     "region."},
    {1, 1400, "Parent generator must have exactly one node",
     "The parent generator of this generator must make exactly one node."},
    {3, 3500, "Failed to attach to parent", "Conflicted with sibling."},
    {3, 3500, "Failed to attach to parent", "Cannot attach to parent at this position."},
    {3, 3500, "Failed to attach to parent", "Could not find a valid spot on parent."},
    {1, 1500, "Branches cannot be drawn directly off a mesh",
     "A branch cannot be drawn directly on a mesh.  Draw it on a branch instead."},
    {2, 2500, "Parent too short to support branch (branch removed)",
     "The parent is too short to support this branch, so the branch was removed."},
    {2, 2500, "Extension has a length of 0.0", "This extension has a length of 0.0 and makes no geometry."},
    {2, 2500, "Length/radius larger than kill ratio (branch removed)",
     "The ratio of this branch's length to its radius is larger than the kill ratio, so the branch was removed."},
    {2, 2500, "Ground pruning ignored on extension", "Ground pruning does not apply to extensions and was ignored."},
    {3, 3500, "Late noise disabled",
     "This branch has a \"Spine:Late noise\" value greater than zero and is colliding with a Geometry Force.  This "
     "type of noise is applied after mesh collision and can cause the branch to move off or through the mesh "
     "unintentionally.  Consider using \"Early noise\" instead. "},
    {2, 2500, "Sink may have caused a collision",
     "The sink of this branch may push it into other geometry.  Lower the sink value if the branch collides."},
    {2, 2500, "Empty spine detected", "The spine of this branch has no points, so no geometry was made."},
    {2, 2500, "Wind level offset causing mid-level skip",
     "The wind level offset makes this branch skip a wind level.  Lower the offset so the levels follow one another."},
    {2, 2500, "Left radial segment not equal to 1.0",
     "The left side of the radial segment profile for this branch extension is not equal to 1.0. Please adjust the "
     "segment value."},
    {2, 2500, "Split disabled (only 1 u tile detected)", "Splitting was disabled because only one u tile was found."},
    {2, 2500, "Split disabled (not compatible with subd models)",
     "Splitting was disabled because it does not work with subdivision models."},
    {2, 2500, "Weld failed (branch too low on parent)",
     "The branch could not be welded because it sits too low on its parent.  Move it higher on the parent."},
    {2, 2500, "Weld failed (branch too high on parent)",
     "The branch could not be welded because it sits too high on its parent.  Move it lower on the parent."},
    {2, 2500, "Weld failed (parent too deformed)",
     "The branch could not be welded because its parent is too deformed at this position."},
    {1, 1000, "[Internal error] No shape control on branch",
     "This message should never be seen and indicates a serious error.  Please save your work and restart the "
     "application."},
    {2, 2500, "No valid spine on parent", "The parent has no valid spine, so this branch could not be placed."},
    {2, 2500, "Growth not supported for shells", "Growth animation is not supported for shells."},
    {2, 2500, "Mesh weld failed", "The branch could not be welded to its parent mesh."},
    {1, 1000, "[Internal erorr] Missed cut during UV patch creation",
     "This message should never be seen and indicates a serious error.  Please save your work and restart the "
     "application."},
    {1, 1000, "[Internal error] Invalid UV Area used by node",
     "This message should never be seen and indicates a serious error.  Please save your work and restart the "
     "application."},
    {3, 3500, "Branch removed by geometry force (too bent)",
     "This branch had to bend farther than <b>\"Max bend angle\"</b> would allow when colliding with a <b>Geometry "
     "Force</b>.  Here are some ways to fix it:<ul><li>Increase the <b>\"Max bend angle\"</b></li><li>Increase "
     "<b>\"Look ahead\"</b> to prevent it from going into cracks</li><li>Change the <b>\"Failed\"</b> property to "
     "<b>\"Stop\"</b> to see where the problem is</li></ul>"},
    {3, 3500, "Branch removed by geometry force (no solution)",
     "No path around the <b>Geometry Force</b> could be found for this branch, so it was removed.  Try a larger "
     "<b>\"Look ahead\"</b> or change the <b>\"Failed\"</b> property."},
    {2, 2500, "Mesh crawling error likely",
     "Crawling along the mesh is likely to fail here.  Lower the crawl distance or smooth the mesh."},
    {3, 3300, "Branch nipped by geometry force", "This branch was shortened where it met a <b>Geometry Force</b>."},
    {2, 2600, "Mesh crawling error possible",
     "Crawling along the mesh may fail here.  Lower the crawl distance or smooth the mesh."},
    {3, 3500, "Branch stopped by geometry force (no solution)",
     "No path around the <b>Geometry Force</b> could be found for this branch, so it was stopped."},
    {3, 3500, "Branch stopped by geometry force (too bent)",
     "This branch had to bend farther than <b>\"Max bend angle\"</b> would allow when colliding with a <b>Geometry "
     "Force</b>, so it was stopped."},
    {3, 3500, "Branch pruned by geometry force (no solution)",
     "No path around the <b>Geometry Force</b> could be found for this branch, so it was pruned."},
    {3, 3500, "Branch pruned by geometry force (too bent)",
     "This branch had to bend farther than <b>\"Max bend angle\"</b> would allow when colliding with a <b>Geometry "
     "Force</b>, so it was pruned."},
    {0, 900, "[Internal error] Tile material mismatch",
     "Patch count and material count do not match. This message should never be seen and indicates a serious error.  "
     "Please save your work and restart the application."},
    {3, 3100, "Strong forces influencing the branch",
     "Force values greater than 1.0 are in use where more than one force is influencing the branch.  This can make it "
     "difficult to balance the force's effects.  Consider lowering the force values and follow strength to at or below "
     "1.0.  Use the profile curves to make forces act sooner or stronger as needed."},
    {3, 3000, "U offset and U twist disabled",
     "Material based feature vertices are incompatible with \"U offset\" and \"U:Twist\".  Please consider "
     "replacing them with \"Skin:Roll\" and \"Spine:Twist\"."},
    {0, 500, "Bake stitches cannot be added to this type of generator",
     "Stitches that are baked in can only be added to generators that support them."},
    {0, 400, "Invalid triangulation", "The triangulation of this node is invalid and its geometry may be wrong."},
    {2, 2500, "Weld failed", "The node could not be welded to its parent."},
    {2, 2600, "Weld and Sink enabled together",
     "Welding and sinking together can give unexpected results.  Use one or the other."},
    {2, 2500, "Materials marked 'First' shifted due to welding",
     "Materials marked 'First' were moved to make room for the weld."},
    {2, 2500, "Materials marked 'First' shifted due to welding",
     "Materials marked 'First' were moved to make room for the weld.  Consider disabling welding and using 'Flares' "
     "instead."},
    {2, 2500, "Material with back is two-sided", "A material with a back side is drawn two-sided."},
    {2, 2500, "Failed to attach fin", "The fin could not be attached to its parent."},
    {1, 1500, "Fronds must be the child of a 'Branch' generator",
     "Frond generators must be placed under a 'Branch' generator."},
    {2, 2500, "Parent is invalid (may have been pruned)",
     "The parent of this node is not valid, perhaps because it was pruned."},
    {2, 2500, "Parent has insufficient length segments for front placement",
     "The parent has too few length segments to place the frond.  Raise the parent's length resolution."},
    {3, 3500, "Frond mesh has zero width", "The frond mesh has no width, so no frond geometry was made."},
    {3, 3500, "No part of the frond mesh has positive y coordinate",
     "No part of the frond mesh lies above y = 0, so no frond geometry was made."},
    {1, 1000, "[Internal error] Anchor index out of bounds",
     "This message should never be seen and indicates a serious error.  Please save your work and restart the "
     "application."},
    {2, 2500, "No wind levels available for ribs", "The ribs of this frond have no wind levels to follow."},
    {2, 2500, "No geometry created (parent too deformed)",
     "The parent is too deformed at this position to make the knot."},
    {2, 2500, "No geometry created (too high on parent)", "The knot sits too high on its parent to be made."},
    {2, 2500, "No geometry created (too low on parent)", "The knot sits too low on its parent to be made."},
    {2, 2500, "No mesh assigned to the assigned material",
     "Materials and meshes are tightly combined for most Verdelune objects. Look for the 'Cutouts/Meshes' tab on the "
     "Material Bar for options to assign meshes to a material."},
    {2, 2500, "No material passed the season test", "None of the assigned materials is active in the current season."},
    {0, 500, "Anchor index out of bounds",
     "This message should never be seen and indicates a serious error. Please save your work and restart the "
     "application."},
    {1, 1500, "Stitch is invalid here", "A stitch cannot be made at this position."},
    {2, 2500, "Problematic stitch loop detected",
     "A loop of the stitch crosses itself or its neighbours and may give bad geometry."},
    {1, 1600, "Stitch loop detection failed (Parent)", "The loop of the parent around the stitch could not be found."},
    {1, 1600, "Stitch loop detection failed (Child)", "The loop of the child around the stitch could not be found."},
    {1, 1600, "Stitch loop detection failed", "The loop around the stitch could not be found."},
    {2, 2500, "Blend region error", "The blend region of the stitch is not valid."},
    {1, 1500, "Insufficient vertices for stitching",
     "There are too few vertices around the junction to make a stitch."},
    {1, 1500, "Band geometry creation failed", "The band geometry of the stitch could not be made."},
    {1, 1500, "Band geometry creation failed",
     "The band geometry of the stitch could not be made at the end of the band."},
    {1, 1500, "Parent geometry cannot be stitched", "The parent's geometry cannot take a stitch."},
    {2, 2500, "Child U mapping out of range",
     "The u mapping of the child lies outside the range the stitch can blend."},
    {1, 1600, "LOD generation failed", "The levels of detail of the stitch could not be made."},
    {2, 2400, "Feature vertices disabled due to split", "Feature vertices are disabled while the branch is split."},
    {3, 3500, "Stitch needs to be baked in", "This stitch must be baked in to look right."},
    {3, 3510, "Stitch might have problems", "This stitch may not give clean geometry.  Check the junction closely."},
    {2, 2500, "At least one leaf found no materials for the season",
     "At least one leaf found no materials for the current season."},
    {2, 2600, "Batched Leaf generators do not work with the LOD system",
     "Batched leaves are not reduced by the level of detail system."},
    {1, 1500, "Invalid parent for Batched Twigs", "Batched twigs must be placed on a parent that can carry them."},
    {1, 1500, "Subdivision error", "An edge was specified that connected a nonexistent vertex."},
    {1, 1500, "Subdivision error", "An edge was specified that connected a vertex to itself."},
    {1, 1500, "Subdivision error", "A non-manifold edge incident to more than two faces was found."},
    {1, 1500, "Subdivision error",
     "An edge connecting two vertices was specified more than once. It's likely that an incident face was flipped."},
    {1, 1500, "Subdivision errors encountered, reverting to cage",
     "Errors were found while subdividing, so the cage is shown instead of the surface."},
    {1, 1500, "Internal subdivision surface error",
     "The subdivision surface algorithm has encountered a fatal error.  This is an internal error and indicates a "
     "serious problem.  Please save your work and close the application."},
    {1, 1500, "Cap lip height curve invalid", "The first point of the 'Lip:Height' profile curve must be 0.0."},
    {1, 1500, "Cap lip height curve invalid", "The last point of the 'Lip:Height' profile curve must be 1.0."},
    {2, 2500, "No anchor found", "No anchor was found for this node on its parent."},
    {3, 3500, "Leaf removed because it was 'blown away'", "This leaf was removed because the wind blew it away."},
    {2, 2500, "Failed weld", "The node could not be welded to its parent."},
    {2, 2500, "Wind mode not supported",
     "Legacy SubDiv nodes do not support v8 wind.  Please upgrade to Branch generators."},
    {2, 2600, "Current wind mode unsupported",
     "Subdivision surface models are only compatible with the VFX wind mode."},
    {2, 2300, "Geometry Force has no behaviors, has no effect",
     "This Geometry Force has no behaviors, so it has no effect.  Add a behavior to the force."},
    {1, 1100, "Geometry Force not ready",
     "This node is using a Geometry Force that references part of the model that hasn't been computed yet.  To fix "
     "this, make sure this generator is computed after everything it depends on by increasing its "
     "\"Generation:Shared:Compute pass\" property until the problem goes away."},
    {1, 1000, "Geometry Force is using a descendant",
     "This node is using a Geometry Force whose geometry comes from its own descendants.  Remove the descendants from "
     "the force's generators."},
    {2, 2500, "Vertex edits lost",
     "Changes in node vertex count forced the vertex editor to reset its values.  Undo the last action to get them "
     "back."},
    {1, 1000, "No longer supported",
     "This node type has been deprecated and may not work correctly.  Please upgrade this generator in the Generation "
     "Editor to restore full functionality."},
    {1, 1000, "Parent must be a Mesh", "The parent of this generator must be a Mesh generator."},
    {1, 1500, "Empty mesh assigned", "The mesh assigned to this generator has no geometry."},
    {2, 2500, "Generator pass too late for Projector",
     "The generator's compute pass is later than the projector's, so the projector cannot use it.  Lower the "
     "generator's \"Generation:Shared:Compute pass\"."},
    {1, 1000, "Invalid Base generator parent", "The parent of this Base generator is not valid."},
    {1, 1000, "Reference generator's pass too early",
     "The generator that this Reference generator refers to is computed later than it.  Raise this generator's "
     "\"Generation:Shared:Compute pass\"."},
    {2, 2500, "Reference generators do not support growth",
     "Reference generators do not take part in growth animation."},
};

const SMessageInfo* GetMessageInfo(int eMessage)
{
    if (eMessage < 0 || eMessage >= MESSAGE_COUNT)
        return nullptr;
    return &g_aMessages[eMessage];
}

bool MessageComesBefore(int eFirst, int eSecond)
{
    // Numbers outside the catalogue have no sort key; they go last, by number.
    const bool bKnownFirst = GetMessageInfo(eFirst) != nullptr;
    const bool bKnownSecond = GetMessageInfo(eSecond) != nullptr;
    if (!bKnownFirst || !bKnownSecond)
        return bKnownFirst != bKnownSecond ? bKnownFirst : eFirst < eSecond;
    const int nFirstKey = g_aMessages[eFirst].m_nSortKey;
    const int nSecondKey = g_aMessages[eSecond].m_nSortKey;
    if (nFirstKey != nSecondKey)
        return nFirstKey < nSecondKey;
    return eFirst < eSecond;
}
