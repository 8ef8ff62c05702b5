"""Builds the content."""
