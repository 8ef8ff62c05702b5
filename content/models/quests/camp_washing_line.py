"""Orrin's city suit hung on a line between two sticks."""

import camp_props

camp_props.washing_line()
