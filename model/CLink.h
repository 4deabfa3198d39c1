#pragma once

class CGenerator;

// A link of the generation graph: the target generator places its nodes on the source's nodes.
class CLink
{
public:
    CLink(CGenerator* pSource, CGenerator* pTarget) : m_pSource(pSource), m_pTarget(pTarget) {}

    CGenerator* GetSourceGenerator() const { return m_pSource; }
    CGenerator* GetTargetGenerator() const { return m_pTarget; }

private:
    CGenerator* m_pSource;
    CGenerator* m_pTarget;
};
