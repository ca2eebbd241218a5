// The placeholder of pictures, movies and photogate-distance boxes: a page read with them writes
// them back to the byte, their own elements included, and each names its type in its message.
#include "PageTestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Resources.h"
#include "page/GUIDummy.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <sstream>
#include <string>

namespace {

// A page holding a movie with elements of its own (one of them a block), a picture and a
// photogate-distance box.
const wchar_t kPage[] = LR"(<Page>
  <ID>200 </ID>
  <BroadcastTo>0 </BroadcastTo>
  <Visible>1</Visible>
  <PageTitle></PageTitle>
  <PageColor>0xcccc 0xcccc 0xffff| 0xffff 0x1d</PageColor>
  <PageDisplayPageInfo>0 </PageDisplayPageInfo>
  <PagePageInfo></PagePageInfo>
  <PageGraphPaper>0 </PageGraphPaper>
  <PageGraphPaperLineSpacing>0.25 </PageGraphPaperLineSpacing>
  <PageGraphPaperLineColor>0x8484 0x7070 0xffff| 0xffff 0x1e</PageGraphPaperLineColor>
  <PageReplayWindowPosition>0 0 0 0 0</PageReplayWindowPosition>
  <PageMovie>
    <ID>201 </ID>
    <BroadcastTo>0 </BroadcastTo>
    <Visible>1</Visible>
    <Bounds>0.5 0.5 3.5 2.5 </Bounds>
    <SubordinateToID>0</SubordinateToID>
    <SubordinateOffset>0 0</SubordinateOffset>
    <BackgroundTransparent>0</BackgroundTransparent>
    <BackgroundColor>0xffff 0xffff 0xffff| 0xffff 0x29</BackgroundColor>
    <AddNewData>0</AddNewData>
    <Locked>0</Locked>
    <AutoCreated>0</AutoCreated>
    <GraphLinkedIDs>0 </GraphLinkedIDs>
    <YLinkedIDs>0 </YLinkedIDs>
    <Font>
      <Size> 12 </Size>
      <Justification> 0 </Justification>
      <VerticalJustification> 0 </VerticalJustification>
      <Styles> 0 0 0 0 0 0 </Styles>
      <Family> 3 </Family>
      <Color>0x0 0x0 0x0| 0xffff 0x0</Color>
      <Name>Sans</Name>
      <Rotation>0</Rotation>
    </Font>
    <MovieFileRef>/home/lab/cart &#60;run 2&#62;.mov</MovieFileRef>
    <MovieFrames>
      <Frame>0 0.033</Frame>
      <Frame>1 0.066</Frame>
    </MovieFrames>
    <PageTitle>a known tag, not the object's</PageTitle>
  </PageMovie>
  <PagePicture>
    <ID>202 </ID>
    <Bounds>4 0.5 6 2 </Bounds>
    <PictureData>89504e47</PictureData>
  </PagePicture>
  <PageHelperPhotoDistance>
    <ID>203 </ID>
    <Bounds>4 3 6 4 </Bounds>
    <PageHelperPhotoDistanceRatio0>1.5</PageHelperPhotoDistanceRatio0>
  </PageHelperPhotoDistance>
</Page>
)";

TEST(PlaceholderTest, PagesKeepTheirPicturesMoviesAndBoxesToTheByte) {
    PageWorld world;
    // The text is read into a second page of the same document, so the world's own page, already
    // given bounds by its constructor, plays no part in the comparison.
    auto* page = new GPage(world.Page()->GetParent());
    world.Page()->GetParent()->InsertObject(page);
    std::wistringstream in(kPage);
    GFileIO reader(in);
    // The remapping is cleared before reading, so it holds only what this read adds, and applied
    // after it, once all the objects exist.
    ClearObjectIDRemapping();
    // This takes the opening page tag from the reader, so ReadFromFile starts with the page's
    // elements. A different tag stops the test, as nothing after it would make sense.
    ASSERT_EQ(reader.GetNextTag(), kTagPage);
    page->ReadFromFile(reader);
    ApplyObjectIDRemapping();

    const std::vector<GStdObject*> movies = page->GetChildVectorOfType(kTypePageQTMovie);
    ASSERT_EQ(movies.size(), 1u);
    // The type number is the movie's while the class is the placeholder, so the object is found by
    // type and then checked by class.
    auto* movie = dynamic_cast<GUIDummy*>(movies[0]);
    ASSERT_NE(movie, nullptr);
    const GRect bounds = movie->GetXBounds();
    EXPECT_EQ(std::vector<double>({bounds.left, bounds.top, bounds.right, bounds.bottom}),
              std::vector<double>({0.5, 0.5, 3.5, 2.5}));
    // The three are the file reference, the frames block counted as one with its two frames
    // inside, and the title. The title's tag is one the page itself uses, yet inside the movie it
    // is kept like an unknown one. The elements before them belong to page objects in general and
    // are not counted.
    EXPECT_EQ(movie->GetKeptElements().size(), 3u);
    ASSERT_EQ(page->GetChildVectorOfType(kTypePageQTPicture).size(), 1u);
    ASSERT_EQ(page->GetChildVectorOfType(kTypePageHelperPhotoDistance).size(), 1u);

    std::wostringstream out;
    page->WriteToXKDXStream(out);
    // The picture and the box had no page-object elements but their ID and bounds: they gain them.
    const std::wstring written = out.str();
    // The pointer difference is the number of characters before the picture, so this part holds
    // the page's own elements and the complete movie. Searching with the two leading spaces ends
    // it exactly at a line's end.
    const std::wstring moviePart(kPage, std::wcsstr(kPage, L"  <PagePicture>") - kPage);
    EXPECT_EQ(written.substr(0, moviePart.size()), moviePart);
    // Only the tail of these two objects can be compared, as the added elements stand before it.
    // Matching through the closing tag shows that the kept element comes last and keeps its
    // indentation.
    for (const wchar_t* kept : {L"    <PictureData>89504e47</PictureData>\n  </PagePicture>",
                                L"    <PageHelperPhotoDistanceRatio0>1.5</PageHelperPhotoDistanceRatio0>\n  "
                                L"</PageHelperPhotoDistance>"})
        EXPECT_NE(written.find(kept), std::wstring::npos);
}

TEST(PlaceholderTest, TheMessageNamesTheObjectsType) {
    PageWorld world;
    // The mark stands in the text twice, so replacing only the first one would fail the
    // comparison.
    StReplaceKeyText text(L"IDSX_PAGE_OBJECT_NOT_SUPPORTED", L"{TYPE} objects: not here; {TYPE}");
    struct Case {
        int32_t type;
        const wchar_t* nameKey;
    } cases[] = {{kTypePageQTMovie, L"IDSX_TYPE_NAME_PAGEQTMOVIE"},
                 {kTypePageQTPicture, L"IDSX_TYPE_NAME_PAGEQTPICTURE"},
                 {kTypePageHelperPhotoDistance, L"IDSX_TYPE_NAME_PAGEHELPERPHOTODISTANCE"}};
    for (const Case& c : cases) {
        // The placeholder has the page as its parent but is not inserted, so it can live on the
        // stack for one pass of the loop.
        GUIDummy placeholder(c.type, world.Page());
        // The name is looked up by its key instead of being written out here, so the test does not
        // depend on the wording in the string resources.
        const std::wstring name = GetStringByKey(c.nameKey);
        EXPECT_EQ(placeholder.GetNotSupportedText(), name + L" objects: not here; " + name);
    }
}

} // namespace
