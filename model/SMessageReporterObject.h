#pragma once

// The identity under which an object's messages are reported: a polymorphic root that every
// model object carries, so reporters can hold any of them by one pointer.
struct SMessageReporterObject
{
    virtual ~SMessageReporterObject() = default;
};
