#pragma once

#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"
#include "ziz/properties/ZizPropertyContainer.h"

#include <initializer_list>
#include <utility>

class ZizMatrix4;
class ZizProperty;

// The transform properties an object asked for; a member is null when its group was not requested.
struct STransformProperties
{
    ZizProperty* m_pTranslationX = nullptr;
    ZizProperty* m_pTranslationY = nullptr;
    ZizProperty* m_pTranslationZ = nullptr;
    ZizProperty* m_pResetTranslation = nullptr;
    ZizProperty* m_pRotationAxisX = nullptr;
    ZizProperty* m_pRotationAxisY = nullptr;
    ZizProperty* m_pRotationAxisZ = nullptr;
    ZizProperty* m_pRotationAngle = nullptr; // degrees
    ZizProperty* m_pResetRotation = nullptr;
    ZizProperty* m_pScaleX = nullptr;
    ZizProperty* m_pScaleY = nullptr;
    ZizProperty* m_pScaleZ = nullptr;
    ZizProperty* m_pScaleUniform = nullptr;
    ZizProperty* m_pResetScaling = nullptr;
};

// A property container placed in space by ordinary properties (translation, axis-angle rotation in
// degrees, per-axis and uniform scale), with a cached matrix rebuilt lazily after they change.
// An object without the properties has the identity transform and still answers every query.
class ZizTransform : public ZizPropertyContainer
{
public:
    ZizTransform();
    ZizTransform(const ZizTransform& other);
    ZizTransform& operator=(const ZizTransform& other);
    ~ZizTransform() override;

    virtual bool AllowAnalogTranslation() { return false; }
    virtual bool AllowTranslationManipulation() const { return true; }
    // Called by the setters, by SetTransform and after each rebuild of the cached matrix.
    virtual void ObjectTransformed(bool) {}
    // False means the object never gets a cached matrix.
    virtual bool UsesTransforms() const { return true; }
    virtual bool AllowTransformUndo() const { return true; }

    void Calculate() override;
    void ButtonPressed(ZizProperty* property) override;
    bool IsPropertyButton(ZizProperty* property) const override;
    std::string GetPropertyDescription(const ZizProperty*) const override { return {}; }

    // Creates the requested groups once, from a subclass constructor.
    void AddTransformProperties(bool translation, bool rotation, bool scale);
    const STransformProperties* GetTransformProperties() const { return m_pTransformProperties; }

    void SetTranslation(const ZizVec3& translation);
    ZizVec3 GetTranslation() const;
    // x, y, z the axis, w the angle in degrees.
    void SetRotation(const ZizVec4& axisAngle);
    ZizVec4 GetRotation() const;
    // Writes the three scales and sets the uniform scale to 1.
    void SetScale(const ZizVec3& scale);
    // The effective scale: each axis times the uniform scale.
    ZizVec3 GetScale() const;
    void SetTransform(const ZizVec3& translation, const ZizVec4& rotation, const ZizVec3& scale);
    void GetTransform(ZizVec3& translation, ZizVec4& rotation, ZizVec3& scale) const;
    // Decomposes a matrix into the properties.
    void SetTransform(const ZizMatrix4& matrix);
    // The local matrix: scale first, then rotation, then translation.
    void GetTransform(ZizMatrix4& matrix);
    void UpdateTransform();
    float GetMaxScale();

protected:
    ZizMatrix4* m_pTransformMatrix = nullptr;
    STransformProperties* m_pTransformProperties = nullptr;
    bool m_bTransformDirty : 1;

private:
    bool EnsureMatrix();
    // Writes the components, marks the matrix dirty and reports the change.
    void WriteGroup(std::initializer_list<std::pair<ZizProperty*, float>> components);
    void RebuildMatrix();
};
