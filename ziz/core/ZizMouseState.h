#pragma once

class ZizVec2;
class ZizMouseStateDef;

// The mouse record a view hands to its display system with every mouse event. Positions are in
// view pixels, x from the left edge and y from the bottom edge.
class ZizMouseState
{
public:
    enum EMouseButtonType
    {
        LEFT_BUTTON = 0,
        MIDDLE_BUTTON = 1,
        RIGHT_BUTTON = 2,
        NO_BUTTON = 4
    };

    ZizMouseState();
    ZizMouseState(const ZizMouseState& other);
    ZizMouseState& operator=(const ZizMouseState& other);
    ~ZizMouseState();

    int GetX() const;
    int GetY() const;
    ZizVec2 GetCoords() const;
    void SetCoords(ZizVec2& coords);

    // Fractions of the reference size; 0 while that size is not above 0.
    float GetPercentWidth() const;
    float GetPercentHeight() const;

    void SetButtonDown(EMouseButtonType button, bool down);
    // The flag stored when the event was recorded.
    bool WasButtonDown(EMouseButtonType button) const;
    // A live question to the host: is the button down now? The stored flags are not consulted.
    bool IsButtonDown(EMouseButtonType button) const;

    EMouseButtonType GetEventButton() const;
    void SetEventButton(EMouseButtonType button);

    // A click tolerance: equal when neither truncated coordinate moved by more than 2 pixels.
    bool operator==(const ZizMouseState& other) const;

private:
    ZizMouseStateDef* m_pDef;
};
