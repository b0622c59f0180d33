// The ointment marks: a ring of sixty billboards cut from "ointment.tga".
// Each mark left takes the next slot of the ring, coloured by the
// substance, and fades out within a second; a slot still in use is not
// moved, only its fade starts again. The colours and the distance at which
// marks vanish come from the examination's settings ("Billboard Manager").
//
// Without the texture there are no marks at all: the ring is empty and
// Add leaves nothing. Main thread only.
#pragma once

#include "Game/ExaminationTreatment/Billboard.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Color.h"

#include <array>
#include <vector>

class BillboardManager : public Object
{
public:
    static constexpr const char* TextureFile = "<CP>/Levels/ExaminationTreatment/Textures/ointment.tga";
    static constexpr int RingSize = 60;
    static constexpr float MarkSeconds = 1.0f;
    static constexpr int SubstanceCount = 6;

    BillboardManager();

    const char* GetClassName() const override { return "BillboardManager"; }
    // "Maximum Camera distance", then the six substances' colours.
    void Serialize(Serializer& serializer, const char* name) override;

    // Leaves a mark of the substance at the world point.
    void Add(const char* substance, float x, float y, float z);
    void Update(float dt);
    // Every mark, in one sprite batch.
    void Render();
    void HideAll();
    void SetBillboardSize(const Vector2& size, float maximumDistance);

    // The substance's colour; white without alpha for no known substance.
    Color GetColor(const char* substance) const;
    int GetCount() const { return int(billboards.size()); }
    const Billboard& GetBillboard(int index) const { return billboards[size_t(index)]; }
    int GetNext() const { return next; }
    float GetMaximumCameraDistance() const { return maximumCameraDistance; }

private:
    std::vector<Billboard> billboards;
    int next = 0;
    float maximumCameraDistance = 2.0f;
    std::array<Color, SubstanceCount> colors;
};
