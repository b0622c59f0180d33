// The editor's handle on a way-point path: in mode 0 moving the proxy
// moves the whole path; in mode 1 it moves the current point, and keys step
// through the points (Page Up, Page Down), insert one after the current
// (Insert) and delete it (Delete). Keys 1 and 2 choose the mode. The keys
// come through the engine's key-pressed action, which only the editor's
// mapper answers.
#pragma once

#include "Game/World/PositionEditorProxy.h"

class IWayPointPath;

class WayPointPathProxy : public PositionEditorProxy
{
public:
    enum Mode
    {
        WholePath = 0,
        SinglePoint = 1
    };

    Matrix4* GetTransform() override { return &proxyTransform; }
    void SetTransform(const Matrix4& m) override;
    bool CanHandle(Object* object) override;
    // Takes the path at its first point in mode 0; answers false, as the
    // editor expects of a proxy that keeps no object of its own.
    bool Attach(Object* object) override;
    void RenderDebug() override;
    void Update(float dt) override;

    int GetMode() const { return mode; }
    int GetCurrentPoint() const { return currentPoint; }

private:
    void ApplyChanges();
    void ReadModeKeys();
    void EditPoints();
    void PlaceAtCurrentPoint();

    int mode = WholePath;
    IWayPointPath* path = nullptr;
    int currentPoint = 0;
    Matrix4 proxyTransform = Matrix4::Identity;
    Matrix4 referenceTransform = Matrix4::Identity;
    bool changed = false;
};
