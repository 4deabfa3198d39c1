// The matrix types checked against GLM, an independent implementation of OpenGL's conventions.
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizMatrix4.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <random>
#include <vector>

namespace
{

constexpr int c_nCases = 40;

ZizMatrix4 FromGlm(const glm::mat4& m)
{
    return ZizMatrix4(glm::value_ptr(m));
}

ZizMatrix3 FromGlm(const glm::mat3& m)
{
    return ZizMatrix3(glm::value_ptr(m));
}

template <int N> void ExpectNear(const float* pActual, const float* pExpected, float fRelative = 1e-4f)
{
    for (int i = 0; i < N * N; ++i)
    {
        const float fScale = std::max(1.0f, std::fabs(pExpected[i]));
        EXPECT_NEAR(pActual[i], pExpected[i], fRelative * fScale) << "element " << i;
    }
}

// A reproducible table of general matrices, unit axes, angles and points.
struct SCases
{
    std::vector<glm::mat4> m_vMatrices;
    std::vector<glm::vec3> m_vAxes;
    std::vector<float> m_vAngles;
    std::vector<glm::vec3> m_vPoints;

    SCases()
    {
        std::mt19937 cEngine(20261217);
        std::uniform_real_distribution<float> cValue(-3.0f, 3.0f);
        std::uniform_real_distribution<float> cAngle(-360.0f, 360.0f);
        for (int n = 0; n < c_nCases; ++n)
        {
            glm::mat4 m;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    m[j][i] = cValue(cEngine);
            m_vMatrices.push_back(m);
            glm::vec3 vecAxis;
            do
                vecAxis = glm::vec3(cValue(cEngine), cValue(cEngine), cValue(cEngine));
            while (glm::length(vecAxis) < 0.1f);
            m_vAxes.push_back(glm::normalize(vecAxis));
            m_vAngles.push_back(cAngle(cEngine));
            m_vPoints.emplace_back(cValue(cEngine), cValue(cEngine), cValue(cEngine));
        }
    }
};

const SCases& Cases()
{
    static const SCases s_cCases;
    return s_cCases;
}

ZizVec3 ToZiz(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}

} // namespace

TEST(ZizMatrixAgainstGlm, ProductsAndTransforms)
{
    const SCases& c = Cases();
    for (int n = 0; n + 1 < c_nCases; ++n)
    {
        SCOPED_TRACE(n);
        const glm::mat4& a = c.m_vMatrices[n];
        const glm::mat4& b = c.m_vMatrices[n + 1];
        ExpectNear<4>((FromGlm(a) * FromGlm(b)).Data(), glm::value_ptr(a * b));
        ExpectNear<3>((FromGlm(glm::mat3(a)) * FromGlm(glm::mat3(b))).Data(),
                      glm::value_ptr(glm::mat3(a) * glm::mat3(b)));
        ZizMatrix3 cLeft = FromGlm(glm::mat3(b));
        cLeft.MultiplyLeft(FromGlm(glm::mat3(a)));
        ExpectNear<3>(cLeft.Data(), glm::value_ptr(glm::mat3(a) * glm::mat3(b)));

        const glm::vec3& p = c.m_vPoints[n];
        const glm::vec3 vecExpected3 = glm::mat3(a) * p;
        const ZizVec3 vecActual3 = FromGlm(glm::mat3(a)) * ToZiz(p);
        EXPECT_NEAR(vecActual3.x, vecExpected3.x, 1e-4f);
        EXPECT_NEAR(vecActual3.y, vecExpected3.y, 1e-4f);
        EXPECT_NEAR(vecActual3.z, vecExpected3.z, 1e-4f);
        // A point transform adds the translation and ignores the fourth row.
        const glm::vec4 vecExpected4 = a * glm::vec4(p, 1.0f);
        const ZizVec3 vecActual4 = FromGlm(a) * ToZiz(p);
        EXPECT_NEAR(vecActual4.x, vecExpected4.x, 1e-4f);
        EXPECT_NEAR(vecActual4.y, vecExpected4.y, 1e-4f);
        EXPECT_NEAR(vecActual4.z, vecExpected4.z, 1e-4f);
    }
}

TEST(ZizMatrixAgainstGlm, BuildingOperationsMultiplyOnTheRight)
{
    const SCases& c = Cases();
    for (int n = 0; n < c_nCases; ++n)
    {
        SCOPED_TRACE(n);
        const glm::mat4& m = c.m_vMatrices[n];
        const glm::vec3& vecAxis = c.m_vAxes[n];
        const float fAngle = c.m_vAngles[n];
        const glm::vec3& p = c.m_vPoints[n];

        ZizMatrix4 cRotated = FromGlm(m);
        cRotated.Rotate(ToZiz(vecAxis), fAngle);
        ExpectNear<4>(cRotated.Data(), glm::value_ptr(glm::rotate(m, glm::radians(fAngle), vecAxis)));

        for (const glm::vec3& vecUnit : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
        {
            ZizMatrix4 cAboutAxis = FromGlm(m);
            cAboutAxis.Rotate(ZizVec4(ToZiz(vecUnit), fAngle));
            ExpectNear<4>(cAboutAxis.Data(), glm::value_ptr(glm::rotate(m, glm::radians(fAngle), vecUnit)));
        }

        ZizMatrix3 cRotated3 = FromGlm(glm::mat3(m));
        cRotated3.Rotate(ToZiz(vecAxis), fAngle);
        const glm::mat3 cExpected3 = glm::mat3(m) * glm::mat3(glm::rotate(glm::mat4(1), glm::radians(fAngle), vecAxis));
        ExpectNear<3>(cRotated3.Data(), glm::value_ptr(cExpected3));

        ZizMatrix3 cXyz = FromGlm(glm::mat3(m));
        cXyz.RotateX(fAngle);
        cXyz.RotateY(-fAngle * 0.5f);
        cXyz.RotateZ(fAngle * 0.25f);
        glm::mat4 cExpectedXyz = glm::rotate(glm::mat4(glm::mat3(m)), glm::radians(fAngle), glm::vec3(1, 0, 0));
        cExpectedXyz = glm::rotate(cExpectedXyz, glm::radians(-fAngle * 0.5f), glm::vec3(0, 1, 0));
        cExpectedXyz = glm::rotate(cExpectedXyz, glm::radians(fAngle * 0.25f), glm::vec3(0, 0, 1));
        ExpectNear<3>(cXyz.Data(), glm::value_ptr(glm::mat3(cExpectedXyz)));

        ZizMatrix4 cTranslated = FromGlm(m);
        cTranslated.Translate(p.x, p.y, p.z);
        ExpectNear<4>(cTranslated.Data(), glm::value_ptr(glm::translate(m, p)));

        ZizMatrix4 cScaled = FromGlm(m);
        cScaled.Scale(p.x, p.y, p.z);
        ExpectNear<4>(cScaled.Data(), glm::value_ptr(glm::scale(m, p)));

        // The 3x3 scale acts on the left: S * M.
        ZizMatrix3 cScaled3 = FromGlm(glm::mat3(m));
        cScaled3.Scale(p.x, p.y, p.z);
        const glm::mat3 cScale3 = glm::mat3(glm::scale(glm::mat4(1), p));
        ExpectNear<3>(cScaled3.Data(), glm::value_ptr(cScale3 * glm::mat3(m)));
    }
}

TEST(ZizMatrixAgainstGlm, ProjectionsAndLookAt)
{
    struct SFrustum
    {
        float m_fFovY, m_fAspect, m_fNear, m_fFar;
    };
    for (const SFrustum& s : {SFrustum{45, 1.5f, 0.1f, 100}, SFrustum{90, 1, 1, 10}, SFrustum{30, 0.5f, 0.01f, 5000}})
    {
        ZizMatrix4 m;
        m.Translate(1, 2, 3);
        m.Perspective(s.m_fFovY, s.m_fAspect, s.m_fNear, s.m_fFar);
        const glm::mat4 cExpected = glm::translate(glm::mat4(1), glm::vec3(1, 2, 3)) *
                                    glm::perspective(glm::radians(s.m_fFovY), s.m_fAspect, s.m_fNear, s.m_fFar);
        ExpectNear<4>(m.Data(), glm::value_ptr(cExpected));
    }
    {
        ZizMatrix4 m;
        m.Ortho(-2, 3, -1, 4, 0.5f, 20);
        ExpectNear<4>(m.Data(), glm::value_ptr(glm::ortho(-2.0f, 3.0f, -1.0f, 4.0f, 0.5f, 20.0f)));
    }
    struct SView
    {
        glm::vec3 m_vecEye, m_vecCentre, m_vecUp;
    };
    // With an up perpendicular to the view direction the side vector is unit and GLM agrees.
    for (const SView& s : {SView{{0, 0, 5}, {0, 0, 0}, {0, 1, 0}}, SView{{3, 4, 5}, {3, 4, -2}, {1, 1, 0}},
                           SView{{1, 2, 3}, {4, 2, 3}, {0, 0, 2}}})
    {
        ZizMatrix4 m;
        m.LookAt(ToZiz(s.m_vecEye), ToZiz(s.m_vecCentre), ToZiz(s.m_vecUp));
        ExpectNear<4>(m.Data(), glm::value_ptr(glm::lookAt(s.m_vecEye, s.m_vecCentre, s.m_vecUp)));
    }
    // A slanted up leaves the side vector at the sine of the angle, unlike GLM.
    ZizMatrix4 cSlanted;
    cSlanted.LookAt(ZizVec3::kZero, ZizVec3(0, 0, -1), ZizVec3(0, 1, 1));
    EXPECT_NEAR(cSlanted.GetAxis(0).x, std::sqrt(0.5f), 1e-5f);
}

TEST(ZizMatrixAgainstGlm, InverseAndDeterminant)
{
    const SCases& c = Cases();
    for (int n = 0; n < c_nCases; ++n)
    {
        SCOPED_TRACE(n);
        const glm::mat4& m = c.m_vMatrices[n];
        ZizMatrix4 cInverse = FromGlm(m);
        ASSERT_TRUE(cInverse.Invert());
        ExpectNear<4>(cInverse.Data(), glm::value_ptr(glm::inverse(m)), 2e-3f);
        ExpectNear<4>((cInverse * FromGlm(m)).Data(), glm::value_ptr(glm::mat4(1)), 1e-4f);
        EXPECT_NEAR(FromGlm(m).Determinant(), glm::determinant(m),
                    1e-3f * std::max(1.0f, std::fabs(glm::determinant(m))));

        const glm::mat3 m3(m);
        ZizMatrix3 cInverse3 = FromGlm(m3);
        ASSERT_TRUE(cInverse3.Invert());
        ExpectNear<3>(cInverse3.Data(), glm::value_ptr(glm::inverse(m3)), 2e-3f);
    }
}

TEST(ZizMatrixAgainstGlm, QuaternionAndAxisAngleOfRotations)
{
    const SCases& c = Cases();
    for (int n = 0; n < c_nCases; ++n)
    {
        SCOPED_TRACE(n);
        const glm::vec3& vecAxis = c.m_vAxes[n];
        const float fAngle = std::fmod(std::fabs(c.m_vAngles[n]), 179.0f) + 0.5f;
        const glm::mat4 cRotation = glm::rotate(glm::mat4(1), glm::radians(fAngle), vecAxis);
        const glm::quat q = glm::quat_cast(cRotation);
        const ZizVec4 vecQuaternion = FromGlm(cRotation).ConvertToQuaternion();
        const float fSign = (vecQuaternion.w * q.w < 0) ? -1.0f : 1.0f;
        EXPECT_NEAR(vecQuaternion.x, fSign * q.x, 1e-4f);
        EXPECT_NEAR(vecQuaternion.y, fSign * q.y, 1e-4f);
        EXPECT_NEAR(vecQuaternion.z, fSign * q.z, 1e-4f);
        EXPECT_NEAR(vecQuaternion.w, fSign * q.w, 1e-4f);

        for (const ZizVec4& vecAxisAngle :
             {FromGlm(cRotation).ConvertToAxisAngle(), FromGlm(glm::mat3(cRotation)).ConvertToAxisAngle()})
        {
            EXPECT_NEAR(vecAxisAngle.w, fAngle, 2e-2f);
            EXPECT_NEAR(vecAxisAngle.x, vecAxis.x, 1e-3f);
            EXPECT_NEAR(vecAxisAngle.y, vecAxis.y, 1e-3f);
            EXPECT_NEAR(vecAxisAngle.z, vecAxis.z, 1e-3f);
        }
    }
}
