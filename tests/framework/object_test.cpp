// The run-time class record, CList, and the handle map's temporary objects.
#include <vector>

#include "framework_fixture.h"

namespace framework_test {
namespace {

class CDynamicButton : public CButton {
    DECLARE_DYNCREATE(CDynamicButton)
};
// Supplies the class record with a factory and a link to CButton's record; CreateObject and the
// IsKindOf walk up the ancestry depend on these.
IMPLEMENT_DYNCREATE(CDynamicButton, CButton)

TEST(RuntimeClass, CreatesObjectsAndKnowsTheirAncestry) {
    CRuntimeClass* rc = RUNTIME_CLASS(CDynamicButton);
    EXPECT_STREQ(rc->m_lpszClassName, "CDynamicButton");
    EXPECT_EQ(rc->m_pBaseClass, RUNTIME_CLASS(CButton));
    CObject* made = rc->CreateObject();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CButton)));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_EQ(made->GetRuntimeClass(), rc);
    // The caller owns what CreateObject returns. Deleting it through a CObject pointer relies on a
    // virtual destructor.
    delete made;
    EXPECT_EQ(RUNTIME_CLASS(CButton)->CreateObject(), nullptr) << "a class without DYNCREATE cannot be made";
}

// Walks head to tail. GetNext returns the element at pos and moves pos on, leaving it null after
// the tail; an empty list has a null head, so the result is empty.
std::vector<UINT> Contents(const CList<UINT, UINT>& list) {
    std::vector<UINT> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
}

TEST(List, KeepsOrderThroughInsertsFindsAndRemovals) {
    CList<UINT, UINT> list;
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail(2);
    list.AddTail(3);
    list.AddHead(1);
    EXPECT_EQ(Contents(list), (std::vector<UINT>{1, 2, 3}));
    POSITION two = list.Find(2);
    ASSERT_TRUE(two);
    EXPECT_EQ(list.GetAt(two), 2u);
    // The position dies with its element, so two must not be used again; the neighbours 1 and 3
    // are joined.
    list.RemoveAt(two);
    EXPECT_EQ(Contents(list), (std::vector<UINT>{1, 3}));
    EXPECT_EQ(list.Find(2), nullptr);
    list.RemoveAt(list.GetHeadPosition());
    // The head is fetched afresh, because the removal above ended the earlier position: 1 goes
    // first, then 3.
    list.RemoveAt(list.GetHeadPosition());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    list.AddTail(9);  // usable again after it was emptied one by one
    EXPECT_EQ(Contents(list), (std::vector<UINT>{9}));
}

TEST(List, CopiesAreIndependent) {
    CList<UINT, UINT> a;
    a.AddTail(1);
    CList<UINT, UINT> b = a;
    b.AddTail(2);
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
    // b keeps the copied 1 and its own 2 although a was emptied after the copy.
    EXPECT_EQ(Contents(b), (std::vector<UINT>{1, 2}));
}

// Guards against temporaries piling up or being mistaken for bound objects.
TEST_F(FrameworkTest, TemporaryWrappersAreFreedAtIdle) {
    HWND dlg = MakeDialog(Template(kPopupDialog, 100, 60, {Item(1, "Button", kPushButton, "OK", 0, 0, 40, 14)}));
    CWnd* temp = CWnd::FromHandle(::GetDlgItem(dlg, 1));
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->GetDlgCtrlID(), 1);
    EXPECT_EQ(CWnd::FromHandle(::GetDlgItem(dlg, 1)), temp) << "one wrapper per window until idle";
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg, 1)), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    ::PostMessage(dlg, WM_NULL, 0, 0);
    // The wrapper behind temp belongs to the framework and goes at idle, so temp must not be used
    // past this point.
    PumpUntilIdle();  // idle runs the framework's cleanup
    CButton bound;
    ASSERT_TRUE(bound.SubclassWindow(::GetDlgItem(dlg, 1)));
    EXPECT_EQ(CWnd::FromHandle(::GetDlgItem(dlg, 1)), &bound);
    // The dialog's window outlives bound, so the object lets go of the button before it is
    // destroyed.
    bound.UnsubclassWindow();
}

}  // namespace
}  // namespace framework_test
