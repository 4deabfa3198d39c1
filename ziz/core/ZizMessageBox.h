#pragma once

// Holds only the button codes of the message boxes that the host shows. A code is the matching
// standard dialog button's value shifted right by 10 bits, so codes are single bits and a set of
// buttons is their bitwise or. The dialog itself lives in the user interface layer.
class ZizMessageBox
{
public:
    enum EButton
    {
        NoButton = 0,
        Ok = 1,
        Save = 2,
        SaveAll = 4,
        Open = 8,
        Yes = 16,
        YesToAll = 32,
        No = 64,
        NoToAll = 128,
        Abort = 256,
        Retry = 512,
        Ignore = 1024,
        Close = 2048,
        Cancel = 4096,
        Discard = 8192,
        Help = 16384,
        Apply = 32768,
        Reset = 65536
    };
};
