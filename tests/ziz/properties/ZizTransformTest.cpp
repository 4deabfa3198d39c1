#include "tests/support/TestSysApp.h"

#include "ziz/math/CSubDivVertex.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizNode.h"
#include "ziz/properties/ZizProperty.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
class TestNode : public ZizNode
{
public:
    explicit TestNode(bool withProperties = true, bool usesTransforms = true) : m_bUsesTransforms(usesTransforms)
    {
        if (withProperties)
            AddTransformProperties(true, true, true);
    }
    TestNode(const TestNode& other) = default;
    TestNode& operator=(const TestNode& other) = default;

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "TestNode"; }
    bool UsesTransforms() const override { return m_bUsesTransforms; }
    void ObjectTransformed(bool) override { ++m_nTransformedCalls; }

    bool IsTransformDirty() const { return m_bTransformDirty; }
    bool HasMatrix() const { return m_pTransformMatrix != nullptr; }

    bool m_bUsesTransforms;
    int m_nTransformedCalls = 0;
};

class TransformTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }
};

void ExpectNear(const ZizVec3& actual, const ZizVec3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

ZizMatrix4 Scaled(const ZizMatrix4& m, float sx, float sy, float sz)
{
    ZizMatrix4 result(m);
    for (int i = 0; i < 3; ++i)
    {
        result[i] *= sx;
        result[4 + i] *= sy;
        result[8 + i] *= sz;
    }
    return result;
}
} // namespace

TEST_F(TransformTest, PropertiesAppearInTheirOrderWithDefaults)
{
    TestNode node;
    const char* names[] = {"Transform:Translation:X",
                           "Transform:Translation:Y",
                           "Transform:Translation:Z",
                           "Transform:Translation:Reset translation",
                           "Transform:Rotation:Axis X",
                           "Transform:Rotation:Axis Y",
                           "Transform:Rotation:Axis Z",
                           "Transform:Rotation:Angle",
                           "Transform:Rotation:Reset rotation",
                           "Transform:Scale:X",
                           "Transform:Scale:Y",
                           "Transform:Scale:Z",
                           "Transform:Scale:Uniform",
                           "Transform:Scale:Reset scaling"};
    ASSERT_EQ(node.GetNumProperties(), 14u);
    for (unsigned int i = 0; i < 14; ++i)
    {
        EXPECT_EQ(node.GetProperty(i)->GetName(), names[i]);
        EXPECT_TRUE(node.GetProperty(i)->m_bSaved);
    }
    EXPECT_EQ(node.GetTranslation(), ZizVec3(0, 0, 0));
    EXPECT_EQ(node.GetRotation(), ZizVec4(0, 0, 1, 0));
    EXPECT_EQ(node.GetScale(), ZizVec3(1, 1, 1));
    EXPECT_EQ(node.GetPropertyDescription(node.GetProperty(0u)), "");
}

TEST_F(TransformTest, WithoutPropertiesEverythingIsIdentity)
{
    TestNode node(false);
    EXPECT_EQ(node.GetNumProperties(), 0u);
    EXPECT_EQ(node.GetTranslation(), ZizVec3(0, 0, 0));
    EXPECT_EQ(node.GetRotation(), ZizVec4(1, 0, 0, 0));
    EXPECT_EQ(node.GetScale(), ZizVec3(1, 1, 1));
    EXPECT_FLOAT_EQ(node.GetMaxScale(), 1.0f);
    node.m_nTransformedCalls = 0;
    node.SetTranslation(ZizVec3(1, 2, 3));
    node.SetScale(ZizVec3(2, 2, 2));
    EXPECT_EQ(node.GetTranslation(), ZizVec3(0, 0, 0));
    EXPECT_EQ(node.m_nTransformedCalls, 0) << "setters without properties do nothing";
    ZizMatrix4 matrix;
    matrix[0] = 5.0f;
    node.GetTransform(matrix);
    EXPECT_EQ(matrix, ZizMatrix4());
}

TEST_F(TransformTest, RotationAxisIsNormalised)
{
    TestNode node;
    const struct
    {
        ZizVec4 m_vecGiven, m_vecStored;
    } cases[] = {
        {ZizVec4(0, 0, 0, 45), ZizVec4(1, 0, 0, 45)},
        {ZizVec4(0, 0, 2, 30), ZizVec4(0, 0, 1, 30)},
        {ZizVec4(3, 4, 0, -10), ZizVec4(0.6f, 0.8f, 0, -10)},
    };
    for (const auto& c : cases)
    {
        node.SetRotation(c.m_vecGiven);
        ZizVec4 stored = node.GetRotation();
        EXPECT_NEAR(stored.x, c.m_vecStored.x, 1e-6f);
        EXPECT_NEAR(stored.y, c.m_vecStored.y, 1e-6f);
        EXPECT_NEAR(stored.z, c.m_vecStored.z, 1e-6f);
        EXPECT_FLOAT_EQ(stored.w, c.m_vecStored.w) << "degrees, as given";
    }
}

TEST_F(TransformTest, SetScaleResetsTheUniformScale)
{
    TestNode node;
    node.GetProperty("Transform:Scale:Uniform")->SetAsDouble(5.0);
    EXPECT_EQ(node.GetScale(), ZizVec3(5, 5, 5));
    node.SetScale(ZizVec3(2, 3, 4));
    EXPECT_DOUBLE_EQ(node.GetProperty("Transform:Scale:Uniform")->GetAsDouble(), 1.0);
    EXPECT_EQ(node.GetScale(), ZizVec3(2, 3, 4));
    EXPECT_FLOAT_EQ(node.GetMaxScale(), 4.0f);
    node.SetScale(ZizVec3(2, -7, 4));
    EXPECT_FLOAT_EQ(node.GetMaxScale(), 7.0f) << "the largest absolute scale";
}

TEST_F(TransformTest, MatrixIsRebuiltLazilyAndAppliesScaleRotationTranslation)
{
    TestNode node;
    EXPECT_FALSE(node.HasMatrix()) << "no matrix until one is needed";
    node.SetTransform(ZizVec3(10, 0, 0), ZizVec4(0, 0, 1, 90), ZizVec3(2, 1, 1));
    EXPECT_FALSE(node.HasMatrix());
    EXPECT_TRUE(node.IsTransformDirty());

    int before = node.m_nTransformedCalls;
    ZizMatrix4 matrix;
    node.GetTransform(matrix);
    EXPECT_TRUE(node.HasMatrix());
    EXPECT_FALSE(node.IsTransformDirty());
    EXPECT_GT(node.m_nTransformedCalls, before) << "a rebuild reports the transform";
    // (1, 0, 0) -> scale (2, 0, 0) -> rotate 90 degrees about z (0, 2, 0) -> translate (10, 2, 0).
    ExpectNear(matrix * ZizVec3(1, 0, 0), ZizVec3(10, 2, 0));
    ExpectNear(ZizVec3(matrix[12], matrix[13], matrix[14]), ZizVec3(10, 0, 0));

    int rebuilt = node.m_nTransformedCalls;
    node.GetTransform(matrix);
    EXPECT_EQ(node.m_nTransformedCalls, rebuilt) << "a clean matrix is not rebuilt";

    // A property written directly (as the property pane does) is picked up at the next read.
    node.GetProperty("Transform:Translation:Y")->SetAsDouble(5.0);
    node.GetTransform(matrix);
    ExpectNear(ZizVec3(matrix[12], matrix[13], matrix[14]), ZizVec3(10, 5, 0));
    EXPECT_GT(node.m_nTransformedCalls, rebuilt);
}

TEST_F(TransformTest, ObjectsWithoutTransformsNeverGetAMatrix)
{
    TestNode node(true, false);
    node.SetTranslation(ZizVec3(1, 2, 3));
    ZizMatrix4 matrix;
    matrix[3] = 42.0f;
    node.GetTransform(matrix);
    EXPECT_EQ(matrix[3], 42.0f) << "left unchanged";
    node.UpdateTransform();
    node.SetTransform(ZizMatrix4());
    EXPECT_FALSE(node.HasMatrix());
}

TEST_F(TransformTest, MatrixDecompositionScaleTieRule)
{
    const struct
    {
        float m_fLx, m_fLy, m_fLz;
        ZizVec3 m_vecScales;
        float m_fUniform;
    } cases[] = {
        {2, 4, 8, ZizVec3(1, 2, 4), 2},
        {1, 1, 2, ZizVec3(0.5f, 0.5f, 1), 2},
        {3, 1, 2, ZizVec3(3, 1, 2), 1},
        {1, 1, 1, ZizVec3(1, 1, 1), 1},
    };
    for (const auto& c : cases)
    {
        TestNode node;
        node.SetTransform(Scaled(ZizMatrix4(), c.m_fLx, c.m_fLy, c.m_fLz));
        ExpectNear(ZizVec3(static_cast<float>(node.GetProperty("Transform:Scale:X")->GetAsDouble()),
                           static_cast<float>(node.GetProperty("Transform:Scale:Y")->GetAsDouble()),
                           static_cast<float>(node.GetProperty("Transform:Scale:Z")->GetAsDouble())),
                   c.m_vecScales);
        EXPECT_NEAR(node.GetProperty("Transform:Scale:Uniform")->GetAsDouble(), c.m_fUniform, 1e-6);
        ExpectNear(node.GetScale(), ZizVec3(c.m_fLx, c.m_fLy, c.m_fLz));
    }
}

TEST_F(TransformTest, MatrixRoundTripAndMirror)
{
    ZizMatrix4 source;
    source.Rotate(ZizVec3(1, 2, 3).Normalized(), 40.0f);
    source = Scaled(source, 2, 3, 4);
    source.SetTranslation(ZizVec3(-1, 5, 7));

    TestNode node;
    node.SetTransform(source);
    ExpectNear(node.GetTranslation(), ZizVec3(-1, 5, 7));
    ZizVec4 rotation = node.GetRotation();
    ExpectNear(ZizVec3(rotation.x, rotation.y, rotation.z), ZizVec3(1, 2, 3).Normalized(), 1e-4f);
    EXPECT_NEAR(rotation.w, 40.0f, 1e-3f);
    ZizMatrix4 rebuilt;
    node.GetTransform(rebuilt);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(rebuilt[i], source[i], 1e-4f) << "element " << i;

    // A mirror keeps positive scale lengths and the translation.
    TestNode mirrored;
    mirrored.SetTransform(Scaled(ZizMatrix4(), -1, 1, 1));
    ExpectNear(mirrored.GetScale(), ZizVec3(1, 1, 1));
    ExpectNear(mirrored.GetTranslation(), ZizVec3(0, 0, 0));
}

TEST_F(TransformTest, ResetButtonsRecordUndoAndReset)
{
    TestNode node;
    node.SetTransform(ZizVec3(1, 2, 3), ZizVec4(1, 0, 0, 30), ZizVec3(2, 2, 2));
    node.GetProperty("Transform:Scale:Uniform")->SetAsDouble(3.0);

    const struct
    {
        const char* m_pButton;
        const char* m_pUndo;
    } cases[] = {{"Transform:Translation:Reset translation", "reset translation"},
                 {"Transform:Rotation:Reset rotation", "reset rotation"},
                 {"Transform:Scale:Reset scaling", "reset scaling"}};
    for (const auto& c : cases)
    {
        TestSysApp::Get().m_vUndoCalls.clear();
        ZizProperty* button = node.GetProperty(c.m_pButton);
        EXPECT_TRUE(node.IsPropertyButton(button));
        EXPECT_TRUE(button->PressButton());
        ASSERT_EQ(TestSysApp::Get().m_vUndoCalls.size(), 1u) << c.m_pButton;
        EXPECT_EQ(TestSysApp::Get().m_vUndoCalls[0].m_strDescription, c.m_pUndo);
        EXPECT_EQ(TestSysApp::Get().m_vUndoCalls[0].m_pObject, &node);
        EXPECT_TRUE(node.IsTransformDirty());
    }
    EXPECT_EQ(node.GetTranslation(), ZizVec3(0, 0, 0));
    EXPECT_EQ(node.GetRotation(), ZizVec4(0, 0, 1, 0));
    EXPECT_EQ(node.GetScale(), ZizVec3(1, 1, 1));
    EXPECT_FALSE(node.IsPropertyButton(node.GetProperty("Transform:Scale:X")));
}

TEST_F(TransformTest, CopyAndAssignment)
{
    TestNode source;
    source.SetTransform(ZizVec3(1, 2, 3), ZizVec4(0, 1, 0, 15), ZizVec3(2, 3, 4));
    source.Hide(true);
    source.SetExtents(ZizBox3(ZizVec3(-1, -1, -1), ZizVec3(1, 1, 1)));

    TestNode copy(source);
    EXPECT_EQ(copy.GetNumProperties(), 14u);
    EXPECT_EQ(copy.GetTranslation(), ZizVec3(1, 2, 3));
    EXPECT_EQ(copy.GetScale(), ZizVec3(2, 3, 4));
    EXPECT_TRUE(copy.IsHiddenRaw());
    EXPECT_EQ(copy.GetExtents().m_vecMax, ZizVec3(1, 1, 1));

    TestNode target;
    target = source;
    EXPECT_TRUE(target.IsHiddenRaw());
    EXPECT_EQ(target.GetExtents().m_vecMin, ZizVec3(-1, -1, -1));
    EXPECT_EQ(target.GetTranslation(), ZizVec3(0, 0, 0)) << "node assignment leaves the transform";

    ZizTransform& asTransform = target;
    asTransform = static_cast<const ZizTransform&>(source);
    EXPECT_EQ(target.GetTranslation(), ZizVec3(1, 2, 3));
    EXPECT_EQ(target.GetScale(), ZizVec3(2, 3, 4));
}

TEST_F(TransformTest, ExtentsAndRadius)
{
    TestNode node(false);
    EXPECT_EQ(node.GetExtentsRadius(), FLT_MAX);
    EXPECT_FALSE(node.GetExtents().IsValid());

    node.SetExtents(ZizBox3(ZizVec3(-1, -2, -3), ZizVec3(1, 2, 3)));
    EXPECT_FLOAT_EQ(node.GetExtentsRadius(), std::sqrt(14.0f));
    node.SetExtents(ZizBox3(ZizVec3(0, 0, 0), ZizVec3(1, 1, 5)));
    EXPECT_FLOAT_EQ(node.GetExtentsRadius(), std::sqrt(27.0f));
    node.SetExtents(ZizBox3());
    EXPECT_FLOAT_EQ(node.GetExtentsRadius(), 0.0f) << "the invalid box";
}

TEST_F(TransformTest, HiddenFlagsAndDefaults)
{
    TestNode node(false);
    node.IsolateHide(true);
    EXPECT_TRUE(node.IsHidden());
    EXPECT_FALSE(node.IsHiddenRaw());
    node.IsolateHide(false);
    node.ToggleHidden();
    EXPECT_TRUE(node.IsHidden());
    EXPECT_TRUE(node.IsAboveMinimumPixelThreshold(0));
    ZizVec3 first, second;
    node.GetLookVectors(first, second);
    EXPECT_EQ(first, ZizVec3(1, 0, 0));
    EXPECT_EQ(second, ZizVec3(0, 1, 1));
}

TEST(CSubDivVertex, ZeroedDefaultsAndOrder)
{
    CSubDivVertex vertex;
    for (int slot = 0; slot < CSubDivVertex::c_nNumSlots; ++slot)
        EXPECT_EQ(vertex[slot], 0.0f);
    vertex.m_vecPosition = ZizVec3(1, 2, 3);
    vertex.SetDefaultValues();
    for (int slot = 0; slot < CSubDivVertex::c_nNumSlots; ++slot)
        EXPECT_EQ(vertex[slot], (slot == 8 || slot == 13 || slot == 20) ? 1.0f : 0.0f) << slot;
    EXPECT_EQ(vertex.m_vecTangent, ZizVec3(1, 0, 0));
    EXPECT_EQ(vertex.m_vecNormal, ZizVec3(0, 0, 1));
    EXPECT_EQ(vertex.m_vecDisplacement, ZizVec3(0, 0, 1));

    CSubDivVertex a, b;
    EXPECT_FALSE(a < b);
    b[21] = 1.0f;
    EXPECT_TRUE(a < b);
    a[0] = 1.0f;
    EXPECT_FALSE(a < b) << "the first differing slot decides";
    EXPECT_TRUE(b < a);
    CSubDivVertex nanA, nanB;
    nanA[5] = nanB[5] = std::nanf("");
    EXPECT_FALSE(nanA < nanB);
    EXPECT_FALSE(nanB < nanA) << "a NaN pair counts as equal";
}

namespace
{
// An object with a rotation only and a button of its own, as the wind object has.
class TestRotatedWithButton : public ZizNode
{
public:
    TestRotatedWithButton()
    {
        m_pOwnButton = CreateProperty("Own button", ZIZ_BOOL, false);
        AddTransformProperties(false, true, false);
    }
    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "TestRotatedWithButton"; }
    bool IsPropertyButton(ZizProperty* pProperty) const override
    {
        return pProperty == m_pOwnButton || ZizNode::IsPropertyButton(pProperty);
    }
    ZizProperty* m_pOwnButton = nullptr;
};
} // namespace

// The transform's handling once took any button its object reported for its own reset of the
// scale, which this object does not have.
TEST_F(TransformTest, ADerivedObjectsOwnButtonIsLeftToIt)
{
    TestRotatedWithButton node;
    node.SetRotation(ZizVec4(0.0f, 0.0f, 1.0f, 30.0f));
    node.ZizTransform::ButtonPressed(node.m_pOwnButton);
    EXPECT_FLOAT_EQ(node.GetRotation().w, 30.0f);
    EXPECT_TRUE(TestSysApp::Get().m_vUndoCalls.empty());
    node.ZizTransform::ButtonPressed(node.GetTransformProperties()->m_pResetRotation);
    EXPECT_FLOAT_EQ(node.GetRotation().w, 0.0f);
}
