// The spine, segment, hand-drawing, shape-control and force records of the branch kind.
#include "model/node/PropertyRecordWriter.h"
#include "generators/branch/CBranchNode.h"

using namespace PropertyRecords;

void CBranchNode::BuildSpinePropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(0, "Segments:Accuracy").Int(50, 0.0f, 100000.0f).Edits("FS");
    W(1, "Segments:Length:Absolute").IntCurve(10, 0, 0.0f, 100000.0f, "V").Parent(1).Profile(1, "D").Edits("FS");
    W(2, "Segments:Length: + Relative").Curve(1.0f, 0.0f, 0.0f, c_fAny, "V").Parent(1).Edits("FS");
    W(3, "Spine:Length:Absolute").Curve(20.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(4, "Spine:Orientation:Start angle").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(5, "Spine:Break:Chance").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(9).Seed(SEED_SPINE).Edits("FS");
    W(6, "Spine:Break:Broken").Bool(false).Edits("FS");
    W(7, "Spine:Break:Spot").Curve(0.5f, 0.25f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(8, "Spine:Break:Seed").IntCurve(15000, 15000, 0.0f, 30000.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FSR");
    W(9, "Spine:Orientation:Alignment").Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(10, "Spine:Orientation:Roll").Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(11, "Spine:Shape:Twist").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(64, "Segments:Length:Optimization").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Profile(1).Edits("FS");
    W(73, "Spine:Length:+ % of parent").Curve(0.5f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(92, "Spine:Orientation:Unify").Bool(false).Edits("FSP");
    W(99, "Spine:Shape:Straightness").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(101, "Spine:Shape:Ancestor")
        .Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(5)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(118, "Spine:Prune:Interior").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(119, "Spine:Prune:Up").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(120, "Spine:Prune:Down").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(127, "Spine:Length:Shape scale").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(128, "Spine:Length:Stop shape control").Bool(false).Edits("FSM");
    W(129, "Spine:Prune:Ground").Bool(false).Edits("FS");
    W(130, "Spine:Shape:Gravity")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(146, "Spine:Length:+ % of radius").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(151, "Spine:Length:Match one v tile").Bool(false).Edits("FS");
    W(161, "Spine:Prune:General").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(171, "Spine:Orientation:Weld start").Bool(false).Edits("FSP");
    W(176, "Segments:Influence").Curve(1.0f, 0.0f, 0.0f, c_fAny, "V").Parent(1).Edits("FS");
    W(179, "Spine:Length:Nearest whole v tile").Bool(false).Edits("FS");
    W(180, "Spine:Jink:Amount").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Profile(1).Seed(SEED_SPINE).Edits("FS");
    W(181, "Spine:Jink:Absolute")
        .IntCurve(2, 0, 0.0f, 100000.0f, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(182, "Spine:Jink:+ Relative").Curve(0.1f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(183, "Spine:Jink:Uniformity").Curve(0.1f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(184, "Spine:Jink:Seed").IntCurve(15000, 15000, 0.0f, 30000.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FSR");
    W(186, "Segments:Length:Relative basis")
        .Enum(0, {"Length only", "Length / radius ratio", "Parent's length segments"})
        .Edits("FS");
    W(188, "Segments:Features:Freehand:Density").Curve(1.0f, 0.0f, 0.0f, c_fAny, "V").Parent(1).Edits("FS");
    W(189, "Segments:Features:Freehand:Seed")
        .IntCurve(15000, 15000, 0.0f, 30000.0f, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FSR");
    W(197, "Spine:Orientation:Start roll")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(208, "Spine:Shape:Parent Curl:Up")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(209, "Spine:Shape:Parent Curl:Right")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(210, "Spine:Shape:Parent Curl:Out")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(211, "Spine:Shape:Zigzag:Segment length:Absolute")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(212, "Spine:Shape:Zigzag:Segment length:+ Relative")
        .Curve(1.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(213, "Spine:Shape:Zigzag:Intensity")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(218, "Segments:Features:Mesh:LOD offset").IntCurve(0, 0, -2.4f, 2.4f, "V").Parent(1).Edits("S");
    W(222, "Segments:Features:Mesh:Enabled").Bool(false).Edits("FSG");
    W(225, "Segments:Length:Style").Enum(1, {"Default", "Legacy"}).Edits("FS");
    W(228, "Spine:Debug").Int(0, 0.0f, 100000.0f).Edits("FS");
    W(243, "Segments:Features:Mesh:Scale", "Segments:Features:Mesh:Vertex %")
        .Curve(1.0f, 0.0f, 0.0f, 1.0f, "V")
        .Parent(1)
        .Edits("FS");
    W(252, "Segments:Features:Mesh:Stitching:Style").Enum(1, {"No new segments", "Preserve cross section"}).Edits("FS");
    W(253, "Segments:Features:Mesh:Stitching:Scale U").Curve(1.0f, 0.0f, 0.0f, 2.0f, "V").Parent(1).Edits("FS");
    W(254, "Segments:Features:Mesh:Stitching:Scale V").Curve(1.0f, 0.0f, 0.0f, 2.0f, "V").Parent(1).Edits("FS");
    W(255, "Segments:Features:Mesh:Keep chance").Curve(1.0f, 0.0f, 0.0f, 1.0f, "V").Parent(1).Edits("FS");
    W(257, "Segments:Radial:Relative basis").Enum(0, {"Radius", "Parent's radial segments"}).Edits("FS");
    W(258, "Segments:Scalar").Curve(1.0f, 0.0f, 0.0f, c_fAny, "V").Parent(1).Edits("FS");
    W(261, "Spine:Length:Clamp:Min").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(262, "Spine:Length:Clamp:Max").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(263, "Spine:Droop:Enabled").Bool(false).Edits("FS");
    W(264, "Spine:Droop:Amount")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(265, "Spine:Droop:Friction")
        .Curve(0.75f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(266, "Spine:Droop:Stiffness")
        .Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(267, "Spine:Droop:Iterations").IntCurve(50, 0, 0.0f, 100000.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(268, "Spine:Droop:Resolve steps").IntCurve(10, 0, 0.0f, 100000.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(269, "Spine:Droop:Self-collide").Bool(false).Edits("FS");
    W(270, "Spine:Droop:Pin:Start").Bool(true).Edits("FS");
    W(271, "Spine:Droop:Pin:End").Bool(true).Edits("FS");
    W(272, "Spine:Droop:Pin:Hand-drawn").Bool(true).Edits("FS");
    W(273, "Spine:Droop:Pin:Additional")
        .IntCurve(0, 0, 0.0f, 100000.0f, "VA")
        .Parent(1)
        .Profile(1, "D")
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(274, "Spine:Style").Enum(0, {"Default", "Match parent"}).Edits("FSPG");
    W(275, "Spine:Match parent:Start")
        .Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(276, "Spine:Match parent:End")
        .Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(277, "Spine:Droop:Style").Enum(1, {"Off", "On"}).Edits("FS");
}

void CBranchNode::BuildHandDrawnPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(66, "Hand Drawn:New:Curve fit").Curve(0.75f, 0.0f, 0.0f, c_fAny, "V").Parent(1);
    W(67, "Hand Drawn:New:Control point style").Enum(0, {"Corner", "Linear", "Smooth"}).Edits("FS");
    W(68, "Hand Drawn:Resample:Curve fit scalar").Curve(1.0f, 0.0f, 0.0f, c_fAny, "V").Parent(1).Edits("H");
    W(69, "Hand Drawn:Resample:Control point style").Enum(0, {"Corner", "Linear", "Smooth"}).Edits("FSH");
    W(71, "Hand Drawn:Convert to hand drawn").Bool(false).Edits("FSGB");
    W(170, "Hand Drawn:Fit to mesh").Bool(false).Edits("FSGB");
}

void CBranchNode::BuildPathPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(166, "Spine:Path:Amount").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Profile(3).Seed(SEED_SPINE).Edits("FS");
    W(167, "Spine:Path:Length").Curve(5.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(168, "Spine:Path:Offset").Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(169, "Spine:Path:Twist").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Profile(3).Seed(SEED_SPINE).Edits("FS");
}

void CBranchNode::BuildNoisePropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(93, "Spine:Noise:Early:Amount")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(94, "Spine:Noise:Early:Turbulence").Curve(0.5f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(95, "Spine:Noise:Early:Threshold").Curve(0.5f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(96, "Spine:Noise:Late:Amount")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(97, "Spine:Noise:Late:Turbulence").Curve(0.5f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(98, "Spine:Noise:Late:Smooth").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(100, "Spine:Noise:Seed").IntCurve(15000, 15000, 0.0f, 30000.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FSR");
}

void CBranchNode::BuildResolutionPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(108, "Segments:Resolution:Length")
        .Curve(1.0f, 0.0f, 0.0f, 1.0f, "")
        .Profile(21, "R")
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(109, "Segments:Resolution:Radial")
        .Curve(1.0f, 0.0f, 0.0f, 1.0f, "")
        .Profile(22, "R")
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(244, "Segments:Resolution:Features")
        .Curve(1.0f, 0.0f, 0.0f, 1.0f, "")
        .Profile(22, "R")
        .Seed(SEED_SPINE)
        .Edits("FS");
}

void CBranchNode::BuildShapePropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(122, "Shape Control:Style").Enum(0, {"None", "Sphere", "Enabled geometry forces"}).Edits("FSPG");
    W(123, "Shape Control:Position").Curve(0.75f, 0.05f, -c_fAny, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    W(124, "Shape Control:Size:Absolute")
        .Curve(0.0f, 0.05f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(125, "Shape Control:Size:+ % of size")
        .Curve(1.5f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(126, "Shape Control:Distribution").Curve(0.75f, 0.05f, 0.0f, 1.0f, "V").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    W(163, "Shape Control:Distribution style").Enum(1, {"Branches only", "All descendants"}).Edits("FSPG");
}

void CBranchNode::BuildForcePropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(190, "Forces:Obstruction:Max iterations", "Geometry Force Crawling:Max iterations")
        .IntCurve(30, 0, 0.0f, 100000.0f, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(191, "Forces:Obstruction:Deflection limit", "Geometry Force Crawling:Max bend angle")
        .Curve(0.5f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(192, "Forces:Obstruction:Tolerance", "Geometry Force Crawling:Tolerance")
        .Curve(0.1f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(193, "Forces:Obstruction:Give up action", "Geometry Force Crawling:Results:Failed")
        .Enum(4, {"Keep it", "Prune it", "Stop it", "Destroy it"}, {0, 2, 3, 4})
        .Edits("FS");
    W(194, "Forces:Obstruction:Look ahead", "Geometry Force Crawling:Look ahead")
        .IntCurve(2, 0, 0.0f, 100000.0f, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(195, "Forces:Obstruction:Follow:Strength", "Geometry Force Crawling:Follow:Strength")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(196, "Forces:Obstruction:Follow:Angle", "Geometry Force Crawling:Follow:Angle")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(198, "Forces:Obstruction:Hit backfaces", "Geometry Force Crawling:Hit backfaces").Bool(true).Edits("FS");
    W(199, "Forces:Obstruction:Follow:Noise:Amount", "Geometry Force Crawling:Follow:Noise:Amount")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(200, "Forces:Obstruction:Follow:Noise:Turbulence", "Geometry Force Crawling:Follow:Noise:Turbulence")
        .Curve(0.5f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(201, "Forces:Obstruction:Follow:Noise:Seed", "Geometry Force Crawling:Follow:Noise:Seed")
        .IntCurve(15000, 15000, 0.0f, 30000.0f, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FSR");
    W(202, "Forces:Obstruction:Bounce:Chance", "Geometry Force Crawling:Follow:Bounce:Chance")
        .Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(203, "Forces:Obstruction:Bounce:Strength", "Geometry Force Crawling:Follow:Bounce:Strength")
        .Curve(0.5f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(204, "Forces:Obstruction:Bounce:Variation", "Geometry Force Crawling:Follow:Bounce:Variation")
        .Curve(0.5f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(205, "Forces:Align:Amount").Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(206, "Forces:Align:Style").Enum(1, {"None", "Individual", "Group"}).Edits("FSP");
    W(207, "Forces:Obstruction:Keep action", "Geometry Force Crawling:Results:Succeeded")
        .Enum(0, {"Keep all", "Keep hits", "Keep misses", "Reject mesh escapees"})
        .Edits("FS");
    W(219, "Forces:Obstruction:Bounce:Recovery", "Geometry Force Crawling:Follow:Bounce:Recovery")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
}
