// A splinter stuck in the patient, which the forceps pull out: one of two
// billboards cut from "splinters.tga" (kind 0 the right half, kind 1 the
// left), shown in white on the body part until removed. While the forceps
// hold it, it is drawn where they drag it; pulled out, it fades over a
// second. The examination keeps it on the body part's bone each frame.
//
// Main thread only.
#pragma once

#include "Game/ExaminationTreatment/Billboard.h"
#include "Library/Core/Base/Object.h"

#include <array>

class Splinter : public Object
{
public:
    static constexpr const char* TextureFile = "<CP>/Levels/ExaminationTreatment/Textures/splinters.tga";
    static constexpr int KindCount = 2;

    Splinter();

    const char* GetClassName() const override { return "Splinter"; }
    // "Maximum Camera distance".
    void Serialize(Serializer& serializer, const char* name) override;

    // Shows the kind (0 or 1) at the point, vanishing at the distance;
    // the splinter is not held.
    void Show(int kind, const Vector3& at, float maximumDistance);
    void SetPosition(const Vector3& at);
    void Update(float dt);
    void Render();
    // Whether the virtual-screen point is on the splinter.
    bool TryGrab(const Vector2& point) const;
    // Draws the splinter at the virtual-screen point: once, or until hidden
    // when kept.
    void Drag(const Vector2& point, bool keep);
    // Starts the fade of a splinter pulled out.
    void Remove();
    // The splinter is gone and not held.
    void Hide();

    // The forceps hold it.
    bool IsGrabbed() const { return grabbed; }
    void SetGrabbed(bool held) { grabbed = held; }
    int GetKind() const { return kind; }
    const Billboard& GetBillboard() const { return billboards[size_t(kind)]; }

private:
    float maximumCameraDistance = 1.0f;
    std::array<Billboard, KindCount> billboards;
    bool grabbed = false;
    int kind = 0;
};
