#include "ziz/properties/ZizTransform.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizProperty.h"

#include <cmath>

namespace
{
// The component write rule: only a different value (a NaN always is) is clamped, stored and notified.
void Write(ZizProperty* property, float value)
{
    if (property != nullptr)
        property->SetAsDouble(value);
}

float Read(ZizProperty* property)
{
    return static_cast<float>(property->GetAsDouble());
}

bool AnyChanged(std::initializer_list<ZizProperty*> properties)
{
    for (ZizProperty* property : properties)
    {
        if (property != nullptr && property->HasChanged())
            return true;
    }
    return false;
}
} // namespace

ZizTransform::ZizTransform() : m_bTransformDirty(true) {}

ZizTransform::ZizTransform(const ZizTransform& other) : ZizPropertyContainer(other), m_bTransformDirty(true)
{
    if (other.m_pTransformProperties != nullptr)
    {
        const STransformProperties& source = *other.m_pTransformProperties;
        AddTransformProperties(source.m_pTranslationX != nullptr, source.m_pRotationAxisX != nullptr,
                               source.m_pScaleX != nullptr);
    }
    *this = other;
}

ZizTransform& ZizTransform::operator=(const ZizTransform& other)
{
    if (this == &other || m_pTransformProperties == nullptr || other.m_pTransformProperties == nullptr)
        return *this;
    STransformProperties& target = *m_pTransformProperties;
    const STransformProperties& source = *other.m_pTransformProperties;
    const std::pair<ZizProperty*, ZizProperty*> pairs[] = {
        {target.m_pTranslationX, source.m_pTranslationX},
        {target.m_pTranslationY, source.m_pTranslationY},
        {target.m_pTranslationZ, source.m_pTranslationZ},
        {target.m_pRotationAxisX, source.m_pRotationAxisX},
        {target.m_pRotationAxisY, source.m_pRotationAxisY},
        {target.m_pRotationAxisZ, source.m_pRotationAxisZ},
        {target.m_pRotationAngle, source.m_pRotationAngle},
        {target.m_pScaleX, source.m_pScaleX},
        {target.m_pScaleY, source.m_pScaleY},
        {target.m_pScaleZ, source.m_pScaleZ},
        {target.m_pScaleUniform, source.m_pScaleUniform},
    };
    for (const auto& [to, from] : pairs)
    {
        if (to != nullptr && from != nullptr)
            Write(to, Read(from));
    }
    m_bTransformDirty = true;
    return *this;
}

ZizTransform::~ZizTransform()
{
    delete m_pTransformMatrix;
    delete m_pTransformProperties;
}

void ZizTransform::AddTransformProperties(bool translation, bool rotation, bool scale)
{
    if (!translation && !rotation && !scale)
        return;
    delete m_pTransformProperties;
    m_pTransformProperties = new STransformProperties;
    STransformProperties& p = *m_pTransformProperties;
    if (translation)
    {
        p.m_pTranslationX = CreateProperty("Transform:Translation:X", ZIZ_REAL, true);
        p.m_pTranslationY = CreateProperty("Transform:Translation:Y", ZIZ_REAL, true);
        p.m_pTranslationZ = CreateProperty("Transform:Translation:Z", ZIZ_REAL, true);
        p.m_pResetTranslation = CreateProperty("Transform:Translation:Reset translation", ZIZ_BOOL, true);
    }
    if (rotation)
    {
        p.m_pRotationAxisX = CreateProperty("Transform:Rotation:Axis X", ZIZ_REAL, true);
        p.m_pRotationAxisY = CreateProperty("Transform:Rotation:Axis Y", ZIZ_REAL, true);
        p.m_pRotationAxisZ = CreateProperty("Transform:Rotation:Axis Z", ZIZ_REAL, true);
        p.m_pRotationAngle = CreateProperty("Transform:Rotation:Angle", ZIZ_REAL, true);
        p.m_pResetRotation = CreateProperty("Transform:Rotation:Reset rotation", ZIZ_BOOL, true);
        SetRotation(ZizVec4(0.0f, 0.0f, 1.0f, 0.0f));
    }
    if (scale)
    {
        p.m_pScaleX = CreateProperty("Transform:Scale:X", ZIZ_REAL, true);
        p.m_pScaleY = CreateProperty("Transform:Scale:Y", ZIZ_REAL, true);
        p.m_pScaleZ = CreateProperty("Transform:Scale:Z", ZIZ_REAL, true);
        p.m_pScaleUniform = CreateProperty("Transform:Scale:Uniform", ZIZ_REAL, true);
        p.m_pResetScaling = CreateProperty("Transform:Scale:Reset scaling", ZIZ_BOOL, true);
        SetScale(ZizVec3(1.0f, 1.0f, 1.0f));
    }
    m_bTransformDirty = true;
}

void ZizTransform::WriteGroup(std::initializer_list<std::pair<ZizProperty*, float>> components)
{
    for (const auto& [property, value] : components)
        Write(property, value);
    m_bTransformDirty = true;
    ObjectTransformed(false);
}

void ZizTransform::SetTranslation(const ZizVec3& translation)
{
    if (m_pTransformProperties == nullptr || m_pTransformProperties->m_pTranslationX == nullptr)
        return;
    const STransformProperties& p = *m_pTransformProperties;
    WriteGroup(
        {{p.m_pTranslationX, translation.x}, {p.m_pTranslationY, translation.y}, {p.m_pTranslationZ, translation.z}});
}

ZizVec3 ZizTransform::GetTranslation() const
{
    if (m_pTransformProperties == nullptr || m_pTransformProperties->m_pTranslationX == nullptr)
        return ZizVec3(0.0f, 0.0f, 0.0f);
    const STransformProperties& p = *m_pTransformProperties;
    return ZizVec3(Read(p.m_pTranslationX), Read(p.m_pTranslationY), Read(p.m_pTranslationZ));
}

void ZizTransform::SetRotation(const ZizVec4& axisAngle)
{
    if (m_pTransformProperties == nullptr || m_pTransformProperties->m_pRotationAxisX == nullptr)
        return;
    ZizVec3 axis(axisAngle.x, axisAngle.y, axisAngle.z);
    if (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f)
        axis = ZizVec3(1.0f, 0.0f, 0.0f);
    else
        axis.Normalize();
    const STransformProperties& p = *m_pTransformProperties;
    WriteGroup({{p.m_pRotationAxisX, axis.x},
                {p.m_pRotationAxisY, axis.y},
                {p.m_pRotationAxisZ, axis.z},
                {p.m_pRotationAngle, axisAngle.w}});
}

ZizVec4 ZizTransform::GetRotation() const
{
    if (m_pTransformProperties == nullptr || m_pTransformProperties->m_pRotationAxisX == nullptr)
        return ZizVec4(1.0f, 0.0f, 0.0f, 0.0f);
    const STransformProperties& p = *m_pTransformProperties;
    ZizVec3 axis(Read(p.m_pRotationAxisX), Read(p.m_pRotationAxisY), Read(p.m_pRotationAxisZ));
    float lengthSquared = axis.LengthSquared();
    if (lengthSquared != 0.0f)
        axis = axis / std::sqrt(lengthSquared);
    return ZizVec4(axis, Read(p.m_pRotationAngle));
}

void ZizTransform::SetScale(const ZizVec3& scale)
{
    if (m_pTransformProperties == nullptr || m_pTransformProperties->m_pScaleX == nullptr)
        return;
    const STransformProperties& p = *m_pTransformProperties;
    WriteGroup({{p.m_pScaleX, scale.x}, {p.m_pScaleY, scale.y}, {p.m_pScaleZ, scale.z}, {p.m_pScaleUniform, 1.0f}});
}

ZizVec3 ZizTransform::GetScale() const
{
    if (m_pTransformProperties == nullptr || m_pTransformProperties->m_pScaleX == nullptr)
        return ZizVec3(1.0f, 1.0f, 1.0f);
    const STransformProperties& p = *m_pTransformProperties;
    float uniform = Read(p.m_pScaleUniform);
    return ZizVec3(Read(p.m_pScaleX) * uniform, Read(p.m_pScaleY) * uniform, Read(p.m_pScaleZ) * uniform);
}

void ZizTransform::SetTransform(const ZizVec3& translation, const ZizVec4& rotation, const ZizVec3& scale)
{
    SetTranslation(translation);
    SetRotation(rotation);
    SetScale(scale);
    m_bTransformDirty = true;
}

void ZizTransform::GetTransform(ZizVec3& translation, ZizVec4& rotation, ZizVec3& scale) const
{
    translation = GetTranslation();
    rotation = GetRotation();
    scale = GetScale();
}

void ZizTransform::Calculate()
{
    if (m_bTransformDirty || m_pTransformProperties == nullptr)
        return;
    const STransformProperties& p = *m_pTransformProperties;
    if (AnyChanged({p.m_pTranslationX, p.m_pTranslationY, p.m_pTranslationZ}) ||
        AnyChanged({p.m_pScaleX, p.m_pScaleY, p.m_pScaleZ, p.m_pScaleUniform}) ||
        AnyChanged({p.m_pRotationAxisX, p.m_pRotationAxisY, p.m_pRotationAxisZ, p.m_pRotationAngle}))
        m_bTransformDirty = true;
}

bool ZizTransform::IsPropertyButton(ZizProperty* property) const
{
    if (m_pTransformProperties == nullptr || property == nullptr)
        return false;
    const STransformProperties& p = *m_pTransformProperties;
    return property == p.m_pResetTranslation || property == p.m_pResetRotation || property == p.m_pResetScaling;
}

void ZizTransform::ButtonPressed(ZizProperty* property)
{
    // Only the transform's own buttons: a derived object answers true for its buttons as well.
    if (!ZizTransform::IsPropertyButton(property))
        return;
    const STransformProperties& p = *m_pTransformProperties;
    ZizSysApp* host = ZizSysApp::m_pZizSysApp;
    if (property == p.m_pResetTranslation)
    {
        if (host != nullptr)
            host->AddToUndoBuffer(this, "reset translation", false);
        for (ZizProperty* component : {p.m_pTranslationX, p.m_pTranslationY, p.m_pTranslationZ})
            component->SetAsDouble(0.0);
    }
    else if (property == p.m_pResetRotation)
    {
        if (host != nullptr)
            host->AddToUndoBuffer(this, "reset rotation", false);
        p.m_pRotationAxisX->SetAsDouble(0.0);
        p.m_pRotationAxisY->SetAsDouble(0.0);
        p.m_pRotationAxisZ->SetAsDouble(1.0);
        p.m_pRotationAngle->SetAsDouble(0.0);
    }
    else
    {
        if (host != nullptr)
            host->AddToUndoBuffer(this, "reset scaling", false);
        for (ZizProperty* component : {p.m_pScaleX, p.m_pScaleY, p.m_pScaleZ, p.m_pScaleUniform})
            component->SetAsDouble(1.0);
    }
    m_bTransformDirty = true;
}
