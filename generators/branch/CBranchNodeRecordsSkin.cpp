// The skin, welding, subdivision, split, extension and decorator records of the branch kind.
#include "model/node/PropertyRecordWriter.h"
#include "generators/branch/CBranchNode.h"

using namespace PropertyRecords;

void CBranchNode::BuildBranchPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(12, "Skin:Type")
        .Enum(0, {"Polygons", "SubD surface (rectangular attachments)", "SubD surface (arbitrary attachments)",
                  "Spine only"})
        .Edits("FSPG");
    W(13, "Segments:Radial:Absolute").IntCurve(3, 0, 0.0f, 100000.0f, "V").Parent(1).Profile(1).Edits("FS");
    W(14, "Segments:Radial: + Relative").Companion(13).Curve(1.0f, 0.0f, 0.0f, c_fAny, "V").Parent(1).Edits("FS");
    W(15, "Skin:Radius:Absolute")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(5)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(16, "Skin:Radius:+ % of parent")
        .Companion(15)
        .Curve(0.75f, 0.05f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(17, "Skin:Light seam reduction")
        .Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_BRANCH)
        .Edits("S");
    W(18, "Materials:Branch").MaterialList(29).Seed(SEED_BRANCH).Edits("FS");
    W(72, "Skin:Roll").Curve(0.0f, 0.0f, -1.0f, 1.0f, "VA").Parent(1).Seed(SEED_BRANCH).Edits("S");
    W(121, "Skin:Smooth").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_BRANCH).Edits("S");
    W(137, "Skin:Visibility").Curve(1.0f, 0.0f, 0.0f, 1.0f, "V").Parent(1).Edits("FS");
    W(141, "Skin:Squash:Amount").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Profile(1).Seed(SEED_BRANCH).Edits("FS");
    W(142, "Skin:Squash:Rotate")
        .Curve(0.0f, 0.0f, -c_fAny, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(143, "Skin:Radius:Clamp to parent").Bool(false).Edits("FS");
    W(144, "Skin:Radius:Length compensation")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(145, "Skin:Radius:Length kill ratio")
        .Curve(500.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(159, "Materials:Extension").MaterialList(29).Seed(SEED_BRANCH).Edits("FS");
    W(259, "Skin:Radius:Clamp:Min").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    W(260, "Skin:Radius:Clamp:Max").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    BuildTexCoordPropertyRecs();
    BuildRoughnessPropertyRecs();
    BuildWeldingPropertyRecs();
    BuildSubDIntersectionPropertyRecs();
    BuildIntersectionPropertyRecs();
}

void CBranchNode::BuildWeldingPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(46, "Skin:Welding:Enabled").Bool(false).Edits("FSP");
    W(49, "Segments:Length:Weld scalar").Curve(1.0f, 0.0f, 0.0f, c_fAny, "V").Parent(1).Edits("FS");
    W(50, "Skin:Subdivision:Upper spread")
        .Curve(2.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_WELDING)
        .Edits("FS");
    W(51, "Skin:Subdivision:Lower spread")
        .Curve(2.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_WELDING)
        .Edits("FS");
    W(79, "Skin:Welding:Offset").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_WELDING).Edits("FS");
    W(80, "Skin:Welding:Spread:Amount")
        .Curve(0.1f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(5)
        .Seed(SEED_WELDING)
        .Edits("FS");
    W(81, "Skin:Welding:Spread:Upper scale")
        .Curve(0.25f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_WELDING)
        .Edits("FS");
    W(82, "Skin:Welding:Spread:Lower scale")
        .Curve(0.25f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_WELDING)
        .Edits("FS");
    W(83, "Skin:Welding:Blend:Texture").Curve(0.75f, 0.0f, 0.0f, 5.0f, "VA").Parent(1).Seed(SEED_WELDING).Edits("FS");
    W(84, "Skin:Welding:Blend:Lighting").Curve(0.0f, 0.0f, 0.0f, 1.0f, "").Profile(7).Edits("S");
    W(131, "Skin:Welding:Blend:Contrast")
        .Curve(5.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_WELDING)
        .Edits("FS");
    W(132, "Skin:Welding:Blend:Noise").Curve(3.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_WELDING).Edits("FS");
    W(172, "Skin:Welding:Keep failed").Bool(false).Edits("FSP");
    W(173, "Skin:Welding:Force ray casts").Bool(false).Edits("FSP");
    W(246, "Skin:Welding:Blend:Texture scale")
        .Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_WELDING)
        .Edits("FS");
    W(247, "Skin:Welding:Allow", "Skin:Welding:Keep").Curve(1.0f, 0.0f, 0.0f, c_fAny, "").Parent(1).Edits("FS");
    W(278, "Skin:Welding:Spread:Start angle adjust")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_WELDING)
        .Edits("FS");
}

void CBranchNode::BuildSubDIntersectionPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(102, "Skin:Subdivision:Smooth").Curve(0.5f, 0.05f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_BRANCH).Edits("FS");
    W(103, "Skin:Subdivision:Relax scale")
        .Curve(1.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Profile(7)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(104, "Skin:Subdivision:Texture density").Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Edits("FS");
}

void CBranchNode::BuildIntersectionPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(47, "Skin:Intersection:Texture Blend:Pull").Curve(0.2f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Edits("FS");
    W(48, "Skin:Intersection:Texture Blend:Enabled").Bool(true).Edits("S");
    W(74, "Skin:Intersection:Texture Blend:Offset").Curve(0.0f, 0.0f, -2.0f, 0.5f, "VA").Parent(1).Edits("FS");
}

void CBranchNode::BuildSplitPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(110, "Skin:Splits:Chance").Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(111, "Skin:Splits:Blend").Curve(1.0f, 0.0f, 0.0f, 1.0f, "").Profile(4).Seed(SEED_BRANCH).Edits("FS");
    W(112, "Skin:Splits:Spread 1", "Skin:Splits:Spread:Side 1")
        .Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(113, "Skin:Splits:Spread 2", "Skin:Splits:Spread:Side 2")
        .Curve(0.0f, 0.0f, 0.0f, 1.0f, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(114, "Skin:Splits:Balance").Curve(0.5f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(115, "Skin:Splits:Seed").IntCurve(15000, 15000, 0.0f, 30000.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FSR");
    W(116, "Skin:Splits:Smooth:Inner").Curve(0.25f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(117, "Skin:Splits:Smooth:Outer").Curve(0.5f, 0.0f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(216, "Skin:Splits:Expand:Side 1").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(217, "Skin:Splits:Expand:Side 2").Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
}

void CBranchNode::BuildExtensionPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(248, "Extensions:Spine:Length scale")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(249, "Extensions:Spine:Spread")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(4)
        .Seed(SEED_SPINE)
        .Edits("FS");
    W(250, "Extensions:Skin:Radius")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(1)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(251, "Extensions:Skin:Normal smooth")
        .Curve(0.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Profile(5)
        .Seed(SEED_BRANCH)
        .Edits("FS");
    W(256, "Extensions:Skin:Displacement scale")
        .Curve(1.0f, 0.0f, 0.0f, c_fAny, "VA")
        .Parent(1)
        .Seed(SEED_SPINE)
        .Edits("FS");
}

void CBranchNode::BuildDecoratorPropertyRecs()
{
    CWriter W(m_vPropertyRecs);
    W(134, "Decorator:Enabled").Bool(false).Edits("FS");
    W(135, "Decorator:Position").Curve(0.5f, 0.25f, 0.0f, 1.0f, "VA").Parent(1).Seed(SEED_SPINE).Edits("FS");
    W(136, "Decorator:Scale").Curve(1.05f, 0.0f, 1.0f, 2.0f, "VA").Parent(1).Profile(1).Seed(SEED_SPINE).Edits("FS");
    W(223, "Decorator:Extension style").Enum(0, {"Automatic", "Manual", "None"}).Edits("FS");
}
