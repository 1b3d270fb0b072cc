// CList: a doubly linked list walked with opaque positions, with the classic member names.
#pragma once

#include <utility>

#include "platform/base/types.h"

// Never defined with members: a POSITION is a list node's address under another type, so callers
// can hold and compare it but not look inside.
struct __POSITION {};
using POSITION = __POSITION*;

// Each element sits in its own heap node, so a POSITION stays good while other elements are added
// or removed, and dies when its own element is removed.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
public:
    CList() = default;
    CList(const CList& other) { *this = other; }
    // The self-check matters because RemoveAll would otherwise empty the source before it is
    // copied. Positions taken from the old contents are invalid afterwards.
    CList& operator=(const CList& other) {
        if (this != &other) {
            RemoveAll();
            for (Node* n = other.head_; n; n = n->next) AddTail(n->data);
        }
        return *this;
    }
    ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return count_; }
    INT_PTR GetSize() const { return count_; }
    BOOL IsEmpty() const { return count_ == 0; }

    // The four end accessors need a non-empty list, since they go straight through the end
    // pointer.
    TYPE& GetHead() { return head_->data; }
    const TYPE& GetHead() const { return head_->data; }
    TYPE& GetTail() { return tail_->data; }
    const TYPE& GetTail() const { return tail_->data; }

    POSITION AddHead(ARG_TYPE value) { return InsertBefore(ToPos(head_), value); }
    POSITION AddTail(ARG_TYPE value) { return InsertAfter(ToPos(tail_), value); }

    TYPE RemoveHead() {
        // The value is copied out first because RemoveAt deletes the node that holds it.
        TYPE value = head_->data;
        RemoveAt(ToPos(head_));
        return value;
    }
    TYPE RemoveTail() {
        TYPE value = tail_->data;
        RemoveAt(ToPos(tail_));
        return value;
    }

    // A null position means before the head. AddHead relies on this for an empty list, where the
    // new node becomes both head and tail.
    POSITION InsertBefore(POSITION pos, ARG_TYPE value) {
        Node* at = FromPos(pos);
        Node* node = new Node{value, nullptr, nullptr};
        if (!at) at = head_;
        if (!at) {
            head_ = tail_ = node;
        } else {
            node->next = at;
            node->prev = at->prev;
            if (at->prev) at->prev->next = node;
            else head_ = node;
            at->prev = node;
        }
        ++count_;
        return ToPos(node);
    }
    // Mirror of InsertBefore: a null position means after the tail, which is how AddTail starts an
    // empty list.
    POSITION InsertAfter(POSITION pos, ARG_TYPE value) {
        Node* at = FromPos(pos);
        Node* node = new Node{value, nullptr, nullptr};
        if (!at) at = tail_;
        if (!at) {
            head_ = tail_ = node;
        } else {
            node->prev = at;
            node->next = at->next;
            if (at->next) at->next->prev = node;
            else tail_ = node;
            at->next = node;
        }
        ++count_;
        return ToPos(node);
    }

    void RemoveAt(POSITION pos) {
        Node* node = FromPos(pos);
        if (!node) return;
        // A missing neighbour means the node is at that end, so head_ or tail_ moves instead;
        // removing the sole node leaves both null.
        if (node->prev) node->prev->next = node->next;
        else head_ = node->next;
        if (node->next) node->next->prev = node->prev;
        else tail_ = node->prev;
        delete node;
        --count_;
    }
    void RemoveAll() {
        while (head_) {
            Node* next = head_->next;
            delete head_;
            head_ = next;
        }
        tail_ = nullptr;
        count_ = 0;
    }

    POSITION GetHeadPosition() const { return ToPos(head_); }
    POSITION GetTailPosition() const { return ToPos(tail_); }
    // Steps pos on before returning, so a loop can run until pos is null. With A and B, the first
    // call returns A and leaves pos at B, the second returns B and leaves null. pos must not be
    // null on entry.
    TYPE& GetNext(POSITION& pos) {
        Node* node = FromPos(pos);
        pos = ToPos(node->next);
        return node->data;
    }
    const TYPE& GetNext(POSITION& pos) const {
        Node* node = FromPos(pos);
        pos = ToPos(node->next);
        return node->data;
    }
    TYPE& GetPrev(POSITION& pos) {
        Node* node = FromPos(pos);
        pos = ToPos(node->prev);
        return node->data;
    }
    TYPE& GetAt(POSITION pos) { return FromPos(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return FromPos(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE value) { FromPos(pos)->data = value; }

    // The search begins after startAfter, so passing the last hit back finds the next match.
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
        Node* n = startAfter ? FromPos(startAfter)->next : head_;
        for (; n; n = n->next)
            if (n->data == value) return ToPos(n);
        return nullptr;
    }
    // Walks from the head, so the cost grows with index; index 2 takes two steps.
    POSITION FindIndex(INT_PTR index) const {
        if (index < 0 || index >= count_) return nullptr;
        Node* n = head_;
        while (index-- > 0) n = n->next;
        return ToPos(n);
    }

private:
    struct Node {
        TYPE data;
        Node* next;
        Node* prev;
    };
    static POSITION ToPos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* FromPos(POSITION p) { return reinterpret_cast<Node*>(p); }

    // Both ends are null exactly when count_ is 0.
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    INT_PTR count_ = 0;
};
