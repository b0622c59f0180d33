// Scene elements that register themselves with GameElementFactory from
// CastTestElements.cpp, so the cast tests create by class name what another
// source file registered before main.
#pragma once

#include "Library/Core/Objects/GameElement.h"

// Counts what the element container does with it, and how many are alive.
class CountingElement : public GameElement
{
public:
    CountingElement() { ++alive; }
    ~CountingElement() override { --alive; }
    const char* GetClassName() const override { return "CountingElement"; }
    void Update(float dt) override { ++updates; }
    void Render() override { ++renders; }
    void Serialize(Serializer& serializer, const char* name) override;

    int updates = 0;
    int renders = 0;
    int speed = 0;
    static inline int alive = 0;
};

class LateElement : public CountingElement
{
public:
    LateElement() { lateRender = true; }
    const char* GetClassName() const override { return "LateElement"; }
};

class SelfManagedElement : public CountingElement
{
public:
    SelfManagedElement() { selfManaged = true; }
    const char* GetClassName() const override { return "SelfManagedElement"; }
};
